#pragma once

#include <QString>

namespace WorkFolder {

// Deletes everything inside folder, sub-folders with all they hold included (an archive entry
// named like an absolute path unpacks into one); the folder itself stays, and so does the entry at
// the path keep, when given. A missing folder is left alone.
void Empty(const QString &folder, const QString &keep = QString());

} // namespace WorkFolder
