#pragma once

#include <QString>
#include <functional>

namespace palmora {

// Where the tool keeps its files for this user: the XDG base folder when its variable holds an
// absolute path, else below the home folder ($HOME, else the account's own). Without a home that
// is an existing folder other than "/", no such file is kept: nothing is made below "/" or the
// working folder on a guess.
class UserFolders {
public:
    enum class Kind {
        State,   // $XDG_STATE_HOME, ~/.local/state: the log, the update journal, the last result
        Data,    // $XDG_DATA_HOME, ~/.local/share: the backup catalogue
        Config,  // $XDG_CONFIG_HOME, ~/.config: the settings
    };

    // What the decision reads; the environment and the password database in the program.
    struct Sources {
        QString xdg;                           // the kind's XDG variable, empty when unset
        QString home;                          // $HOME, empty when unset
        std::function<QString()> accountHome;  // the account's home folder, empty when none
    };

    // The base folder (without "palmora-tool"), or empty when none is known.
    static QString baseFolder(Kind kind, const Sources& sources);
    // The same from the environment. The first time it finds none for a kind it logs, in words,
    // which files are not kept.
    static QString baseFolder(Kind kind);

    // The home folder of the account running the program, from the password database; empty
    // when it has none.
    static QString accountHome();
};

}  // namespace palmora
