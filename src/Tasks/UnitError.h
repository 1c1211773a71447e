#pragma once

#include <string>

#include "Support/Error.h"
#include "Tasks/GradeRule.h"

namespace palmora {

// Why a task found no unit it may use: none in time, none answering on a port, or a grade that
// forbids the task.
class UnitError final : public Error {
public:
    enum class Case {
        NotFoundInTime,  // payload: seconds waited
        NoAnswer,        // payload: port path; nothing answered the identification there
        GradeForbids,    // payload: port path, grade, task
    };

    static ErrorPtr notFoundInTime(double seconds);
    static ErrorPtr noAnswer(std::string port);
    static ErrorPtr gradeForbids(std::string port, DeviceStatus status, TaskKind task);

    Case kind() const { return _case; }
    double seconds() const { return _seconds; }
    const std::string& port() const { return _port; }
    DeviceStatus status() const { return _status; }
    TaskKind task() const { return _task; }

    // A forbidding grade reads as the grade itself ("DeviceStatus.OnlyBackup"), as scripts know it.
    std::string typeName() const override { return _case == Case::GradeForbids ? "DeviceStatus" : "UnitError"; }
    std::string caseDescription() const override;

    explicit UnitError(Case c) : _case(c) {}

private:
    Case _case;
    double _seconds = 0;
    std::string _port;
    DeviceStatus _status = DeviceStatus::Invalid;
    TaskKind _task = TaskKind::Backup;
};

}  // namespace palmora
