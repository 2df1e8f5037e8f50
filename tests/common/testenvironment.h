#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, private world for one test: a program folder, a per-user configuration folder (the
// settings store lives there) and a per-user data folder (the editors' session folders) under one
// temporary directory, removed afterwards.
class TestEnvironment final
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString programFolder() const;
    QString configFolder() const;
    QString dataFolder() const;
    QString path(const QString &relative) const; // inside the temporary directory

    // Writes a file (creating its folders) and returns its full path.
    QString writeFile(const QString &relative, const QByteArray &contents) const;

private:
    QTemporaryDir m_root;
    QByteArray m_previousConfigHome;
    bool m_hadConfigHome;
    QByteArray m_previousDataHome;
    bool m_hadDataHome;
};
