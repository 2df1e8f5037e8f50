#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A small program that records the arguments it was started with, put in a program folder under
// the name of a program the editor starts (the updater, the editor itself).
namespace StartedProgram {

// Copies the recorder to path; false when it cannot.
bool Install(const QString &path);

// The arguments the program at path was started with, once it has run; nothing when it has not
// run within timeoutMs.
std::optional<QStringList> WaitForArguments(const QString &path, int timeoutMs = 10000);

} // namespace StartedProgram
