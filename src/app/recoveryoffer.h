#pragma once

#include "support/editorsession.h"

#include <QString>

#include <vector>

class CCommandHost;
class COpenProduct;

// The products that editors which ended without saving (closed, or a crash, a power cut, a kill)
// left behind in their sessions, offered back to the seller.
namespace RecoveryOffer {

// %1 the product's title, %2 how many photographs, %3 when it was last changed.
inline const QString kQuestionText = QStringLiteral(
    "저장하지 않은 작업이 남아 있습니다.\n프로그램이 저장하지 않고 끝났을 때의 상품입니다.\n\n상품: %1\n사진: %2장\n"
    "마지막 수정: %3\n\n이 상품을 복구하시겠습니까?");
// The same for the product of an editor closed with its work unsaved.
inline const QString kClosedQuestionText = QStringLiteral(
    "저장하지 않은 작업이 남아 있습니다.\n저장하지 않고 프로그램을 닫았을 때의 상품입니다.\n\n상품: %1\n사진: %2장\n"
    "마지막 수정: %3\n\n이 상품을 복구하시겠습니까?");
// A journal cut short or unreadable: the work cannot be rebuilt, but the folder keeps its pictures.
// %1: the session folder.
inline const QString kUnreadableJournalText = QStringLiteral(
    "저장하지 않은 작업이 남아 있지만, 복구 기록이 손상되어 읽을 수 없습니다.\n작업 폴더의 사진은 그대로 "
    "남아 있습니다.\n%1\n\n작업 폴더를 남겨 두시겠습니까?");
inline const QString kKeep = QStringLiteral("남겨 두기");
inline const QString kUntitled = QStringLiteral("(제목 없음)");
inline const QString kRecover = QStringLiteral("복구");
inline const QString kDiscard = QStringLiteral("버리기");
inline const QString kLater = QStringLiteral("나중에");
inline const QString kDiscardQuestion
    = QStringLiteral("버린 작업은 되살릴 수 없습니다.\n저장하지 않은 이 상품을 버리시겠습니까?");
// %1: the session folder, left as it was.
inline const QString kNotRecoveredText
    = QStringLiteral("작업을 복구하지 못했습니다.\n작업 폴더는 지우지 않고 남겨 두었습니다.\n%1");

// Offers the sessions one after another, the one changed last first: recover, discard or decide
// later (the session then waits for the next start, as do those after a recovered one). The
// product recovered opens in product, which must hold nothing, and is shown through host.
// True when one was recovered.
bool Offer(std::vector<CEditorSession::Unsaved> sessions, COpenProduct &product, CCommandHost &host);

} // namespace RecoveryOffer
