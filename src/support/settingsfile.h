#pragma once

#include <QJsonObject>
#include <QString>

// The per-user settings store: a tree of keys (paths such as "SOFTWARE\Corvane\LmEditor") with
// named values, kept in one JSON file in the user's configuration folder. A key is an object that
// exists even when it holds no values. Values are texts (strings), 32-bit numbers (integers) or
// protected bytes ({"protected": base64}). Every access reads the file afresh, so the editor and
// the updater never overwrite each other's values.
namespace SettingsFile {

QString path();        // $XDG_CONFIG_HOME/lumetra/settings.json
QString secretPath();  // the key that protects secrets, readable by the user only

QJsonObject load();
bool save(const QJsonObject &root);

// Key paths and value names ignore case, as the platform's registry does.
QString findName(const QJsonObject &object, const QString &name);

} // namespace SettingsFile
