#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace palmora::test {

// The environment to run a built program in: its settings, records and logs go below `home`,
// never the user's; the product data and the machine are its own; English unless changed.
inline QProcessEnvironment privateEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_STATE_HOME", home.filePath(".local/state"));
    env.remove("PALMORA_RESOURCES");
    env.remove("PALMORA_SYSROOT");
    env.insert("LANG", "C.UTF-8");
    env.insert("LANGUAGE", "en");
    return env;
}

}  // namespace palmora::test
