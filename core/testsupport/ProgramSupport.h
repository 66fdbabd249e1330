#pragma once
#include "util/FormHelpers.h"
#include "util/Programs.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>
#include <QStringList>

namespace tornaly::test {

// An executable stand-in for an outside program: `name` in `folder`; its path.
inline QString YerTutucuProgram(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

// Records each program the code starts and each window it asks the desktop
// to bring forward while it lives, starting nothing itself; the desktop
// answers that the windows titled in `acik` are open.
class ProgramBaslatmalari {
public:
    ProgramBaslatmalari()
    {
        SetProgramStartHook([this](const ProgramStart& s) {
            baslatilan << s;
            return true;
        });
        SetProgramWindowHook([this](const QString& baslik) {
            sorulan << baslik;
            return acik.contains(baslik);
        });
    }
    ~ProgramBaslatmalari()
    {
        SetProgramStartHook({});
        SetProgramWindowHook({});
    }
    ProgramBaslatmalari(const ProgramBaslatmalari&) = delete;
    ProgramBaslatmalari& operator=(const ProgramBaslatmalari&) = delete;

    QSet<QString> acik;
    QList<ProgramStart> baslatilan;
    QStringList sorulan;
};

} // namespace tornaly::test
