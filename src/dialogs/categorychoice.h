#pragma once

#include <QString>
#include <QStringList>

class CCategoryArray;

// The rules of choosing a product's categories and of its descriptive texts in the details dialog.
namespace CategoryChoice {

inline constexpr QChar kPathSeparator = QLatin1Char('|');
inline constexpr int kLevelCount = 3;

// The path of an entry below a parent: "parent path|name".
QString ChildPath(const QString &parentPath, const QString &name);

// The three column texts of a chosen category's row: the names of its path, level by level; a
// path of fewer names leaves the lower columns empty.
QStringList RowTexts(const QString &path);

// A category is chosen once: ids compare with letter case ignored.
bool Contains(const CCategoryArray &chosen, const QString &id);

// Line ends as the product keeps them: CR LF everywhere, whatever was typed or read.
QString ToCrLf(const QString &text);

// Shown in the empty link field; never stored as the link.
inline const QString kLinkHint = QStringLiteral("(링크하실 웹페이지 URL을 입력하세요. 현재는 무료 서비스 중입니다.)");
bool IsLinkHint(const QString &text);

} // namespace CategoryChoice
