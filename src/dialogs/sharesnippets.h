#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The HTML a seller pastes into a shop page to show a saved product: link buttons, the true-size
// viewer and the mini viewer.
namespace ShareSnippets {

inline constexpr int kButtonImages = 3;
inline constexpr int kViewerSizes = 4;
inline constexpr int kMiniViewerSizes = 3;

// The viewer templates with their placeholders "<<HOME>>", "<<WIDTH>>", "<<HEIGHT>>",
// "<<ITEM_ID>>" and "<<KEY>>"; the Flash player addresses come from the build settings.
QString ViewerTemplate();
QString MiniViewerTemplate();

// Every placeholder replaced, in the order home, width, height, item, key.
QString Fill(const QString &snippet, const QString &host, QSize size, const QString &itemId, const QString &key);

// The link button with image 1 … 3 that opens the product's detail page.
QString ButtonSnippet(int image, const QString &host, const QString &itemId);

// The sizes offered: viewer choices 0 … 3, mini viewer choices 0 … 2.
QSize ViewerSize(int choice);
QSize MiniViewerSize(int choice);

// A size typed by the seller; nothing unless both are whole numbers of at least 1.
std::optional<QSize> CustomSize(const QString &width, const QString &height);

} // namespace ShareSnippets
