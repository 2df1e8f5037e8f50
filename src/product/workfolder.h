#pragma once

#include <QString>

namespace WorkFolder {

// Deletes everything inside folder, sub-folders with all they hold included (an archive entry
// named like an absolute path unpacks into one); the folder itself stays, and so does the entry at
// the path keep, when given. A missing folder is left alone.
void Empty(const QString &folder, const QString &keep = QString());

// Why files could not be written into folder, in words for the seller with the folder named: the
// disk is full, the folder cannot be written to, or, when neither is seen, that it failed there.
QString WriteFailure(const QString &folder);

} // namespace WorkFolder
