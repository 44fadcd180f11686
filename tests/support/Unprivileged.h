// While it lives, the test process acts as an ordinary user, so that permission bits
// stop it as they stop a user: root reads and lists everything whatever the bits say.
// For root, the given folder tree is handed to that user first; for anyone else the
// object changes nothing.
#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>

#include <sys/types.h>
#include <unistd.h>

class Unprivileged {
public:
    explicit Unprivileged(const QString& strTree)
    {
        if (geteuid() != 0)
            return;
        Hand(strTree);
        QDirIterator it(strTree, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            Hand(it.next());
        m_bSwitched = setegid(kUser) == 0 && seteuid(kUser) == 0;
    }
    ~Unprivileged()
    {
        if (m_bSwitched) {
            (void)seteuid(0);
            (void)setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False for root when the switch failed: permission bits would not count.
    bool Effective() const { return geteuid() != 0; }

private:
    static constexpr uid_t kUser = 65534;  // nobody

    static void Hand(const QString& strPath) { (void)lchown(QFile::encodeName(strPath).constData(), kUser, kUser); }

    bool m_bSwitched = false;
};
