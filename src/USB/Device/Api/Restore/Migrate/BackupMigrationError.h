/*
 * Gives the migration and the processes around it one error type with two cases, built through the
 * static factories so that callers receive a ready ErrorPtr. The case decides whether the message
 * means anything: it is filled for InvalidConfiguration and stays empty for InvalidBackup.
 */
#pragma once

#include <string>

#include "Support/Error.h"

namespace palmora {

class BackupMigrationError final : public Error {
public:
    enum class Case {
        InvalidConfiguration,  // payload: message
        InvalidBackup,         // no payload; raised by the processes when a migration gives no result
    };

    BackupMigrationError(Case c, std::string message = {}) : _case(c), _message(std::move(message)) {}
    static ErrorPtr invalidConfiguration(std::string message) {
        return makeError<BackupMigrationError>(Case::InvalidConfiguration, std::move(message));
    }
    static ErrorPtr invalidBackup() { return makeError<BackupMigrationError>(Case::InvalidBackup); }

    Case kind() const { return _case; }
    const std::string& message() const { return _message; }

    std::string typeName() const override { return "BackupMigrationError"; }
    std::string caseDescription() const override {
        // The message is shown for the one case that carries it; the other prints its bare name.
        return _case == Case::InvalidConfiguration ? "InvalidConfiguration(" + _message + ")" : "InvalidBackup";
    }

private:
    Case _case;
    std::string _message;
};

}  // namespace palmora
