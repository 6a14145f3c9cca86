#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

// Makes a file read-only for the test, also when the tests run as root: root writes to any
// file whatever its mode, so the calling thread (and the threads it starts) give up that power
// while the object lives.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString path) : ReadOnlyFile(std::move(path), false) {}

    // A folder whose files may be read but none made or removed.
    static ReadOnlyFile Folder(QString path) { return ReadOnlyFile(std::move(path), true); }

    ~ReadOnlyFile() {
        if (lowered_) {
            data_[0].effective = saved_;
            Capabilities(SYS_capset);
        }
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner |
                                         (folder_ ? QFile::ExeOwner : QFile::Permissions()));
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    ReadOnlyFile(QString path, bool folder) : path_(std::move(path)), folder_(folder) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                                         (folder_ ? QFile::ExeOwner : QFile::Permissions()));
        if (Capabilities(SYS_capget)) {
            saved_ = data_[0].effective;
            data_[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
            lowered_ = Capabilities(SYS_capset);
        }
    }
    bool Capabilities(long call) {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        return syscall(call, &header_, data_) == 0;
    }

    QString path_;
    bool folder_ = false;
    __user_cap_header_struct header_{};
    __user_cap_data_struct data_[_LINUX_CAPABILITY_U32S_3]{};
    quint32 saved_ = 0;
    bool lowered_ = false;
};
