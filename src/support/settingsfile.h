#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

// The per-user settings store: a tree of keys (paths such as "SOFTWARE\Corvane\LmEditor") with
// named values, kept in one JSON file in the user's configuration folder. A key is an object that
// exists even when it holds no values. Values are texts (strings), 32-bit numbers (integers) or
// protected bytes ({"protected": base64}). Every access reads the file afresh, and every change
// re-reads, changes and replaces the file under a lock, so two editors and the updater never
// overwrite each other's values.
namespace SettingsFile {

QString path(); // $XDG_CONFIG_HOME/lumetra/settings.json
QString secretPath(); // the key that protects secrets, readable by the user only

// The whole tree; empty when there is no file. A file that is no settings tree is renamed aside
// (settings.json.damaged), so the program starts with defaults and the file is kept for a look.
QJsonObject load();
// Under the lock: loads the tree, lets change edit it, and replaces the file in one step when
// change returns true. False when the lock or the write failed.
bool update(const std::function<bool(QJsonObject &root)> &change);

// Where the last unreadable settings file was put aside, once: the program tells the seller, whose
// stored login and screen calibration went with it. Empty when nothing was put aside since.
QString TakeSetAside();

// Key paths and value names ignore case, as the platform's registry does.
QString findName(const QJsonObject &object, const QString &name);

} // namespace SettingsFile
