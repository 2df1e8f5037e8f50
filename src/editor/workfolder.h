#pragma once

#include <QString>

namespace WorkFolder {

// Deletes every file directly inside folder (working copies, unpacked downloads); sub-folders and
// the folder itself stay. A missing folder is left alone.
void EmptyOfFiles(const QString &folder);

} // namespace WorkFolder
