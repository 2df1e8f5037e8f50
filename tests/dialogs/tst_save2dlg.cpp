/*
 * Drives the save options dialog with simulated clicks and compares the choice it shows, and the
 * options it hands out after OK, with expected values. Each test function, and each data row of
 * defaults(), runs between init() and cleanup(), which give it a fresh TestEnvironment. The tests
 * prepare or inspect the settings store through CLmReg, and shown() reduces a dialog to one
 * comparable pair. Stored values have to be written before a dialog is constructed.
 */
#include "dialogs/save2dlg.h"
#include "skin/obimgbutton.h"
#include "support/lmreg.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kPublicType = QStringLiteral("PublicType");
const QString kFacebookSave = QStringLiteral("FacebookSave");

// The state shown: the id of the checked radio button (0: none), and the Facebook box.
QPair<int, bool> shown(const CSave2Dlg &dialog)
{
    // Stays 0 when none of the three is checked, which the rows "no PublicType" and "unknown type"
    // expect.
    int checked = 0;
    for (const int id : {CSave2Dlg::kPublicId, CSave2Dlg::kPrivateId, CSave2Dlg::kTemporaryId}) {
        if (dialog.GetRadio(id)->isChecked())
            checked = id;
    }
    return {checked, dialog.GetFacebookBox()->isChecked()};
}

} // namespace

// The save options: defaults from the settings store, the choice read on OK, nothing written back.
class TestSave2Dlg final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults_data();
    void defaults();
    void okReadsTheChoice();
    void cancelEndsRejected();
    void hiddenNetworksStayHidden();
    void textsInTheDialogFont();

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

void TestSave2Dlg::init()
{
    m_environment = std::make_unique<TestEnvironment>();
}

void TestSave2Dlg::cleanup()
{
    // Runs after the test function has returned, even early on a failed check, so its local
    // dialogs and CLmReg objects are gone before the environment is.
    m_environment.reset();
}

void TestSave2Dlg::defaults_data()
{
    QTest::addColumn<bool>("keyPresent");
    QTest::addColumn<int>("storedType"); // 0: no value
    // Zero is a value that rows really store here, so absence needs a negative marker.
    QTest::addColumn<int>("storedFacebook"); // -1: no value
    QTest::addColumn<int>("checkedId");
    QTest::addColumn<bool>("facebook");
    QTest::addColumn<int>("typeOnOk");
    // A missing key and a key without values differ: here the public type is checked and OK gives
    // 1, in the next row nothing is checked and OK gives -1.
    QTest::newRow("no sub-key") << false << 0 << -1 << int(CSave2Dlg::kPublicId) << false << 1;
    QTest::newRow("no PublicType") << true << 0 << -1 << 0 << false << -1;
    QTest::newRow("FacebookSave 1") << true << 1 << 1 << int(CSave2Dlg::kPublicId) << true << 1;
    QTest::newRow("temporary") << true << 3 << 0 << int(CSave2Dlg::kTemporaryId) << false << 3;
    // 7 belongs to no radio button, so nothing is checked, yet OK hands the stored 7 back
    // unchanged.
    QTest::newRow("unknown type") << true << 7 << 0 << 0 << false << 7;
}

void TestSave2Dlg::defaults()
{
    QFETCH(bool, keyPresent);
    QFETCH(int, storedType);
    QFETCH(int, storedFacebook);
    QFETCH(int, checkedId);
    QFETCH(bool, facebook);
    QFETCH(int, typeOnOk);
    if (keyPresent) {
        CLmReg store;
        QVERIFY(store.OpenKey(CLmReg::SaveOptionsKeyPath(), true));
        if (storedType != 0)
            QVERIFY(store.WriteNumber(kPublicType, storedType));
        if (storedFacebook >= 0)
            QVERIFY(store.WriteNumber(kFacebookSave, storedFacebook));
    }
    // The defaults are set during construction (okReadsTheChoice() compares them on a dialog it
    // does not show), so the store must be filled by now.
    CSave2Dlg dialog;
    dialog.show();
    QCOMPARE(shown(dialog), qMakePair(checkedId, facebook));
    // OK without a choice keeps what the defaults gave.
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetOptions().publicType, typeOnOk);
    QCOMPARE(dialog.GetOptions().facebook, facebook);
}

void TestSave2Dlg::okReadsTheChoice()
{
    CSave2Dlg dialog;
    dialog.show();
    // Without a position mouseClick() aims at the widget's centre, which on a wide radio button or
    // check box can lie outside the part that reacts.
    QTest::mouseClick(dialog.GetRadio(CSave2Dlg::kPrivateId), Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseClick(dialog.GetFacebookBox(), Qt::LeftButton, {}, QPoint(6, 10));
    QCOMPARE(shown(dialog), qMakePair(int(CSave2Dlg::kPrivateId), true));
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetOptions().publicType, 2);
    QVERIFY(dialog.GetOptions().facebook);
    // Nothing the seller chose is kept for the next save.
    CLmReg store;
    QVERIFY(!store.OpenSaveOptionsKey());
    CSave2Dlg next;
    QCOMPARE(shown(next), qMakePair(int(CSave2Dlg::kPublicId), false));
}

void TestSave2Dlg::cancelEndsRejected()
{
    CSave2Dlg dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
}

void TestSave2Dlg::hiddenNetworksStayHidden()
{
    CSave2Dlg dialog;
    dialog.show();
    for (const int id : {CSave2Dlg::kTwitterId, CSave2Dlg::kGooglePlusId}) {
        auto *box = dialog.findChild<QCheckBox *>(QString::number(id));
        QVERIFY(box);
        // isHidden() asks for the box's own hidden state; !isVisible() would also hold if just a
        // parent were hidden.
        QVERIFY(box->isHidden());
        QVERIFY(!box->isChecked());
    }
}

// The choices are written in the dialog's 8-point font.
void TestSave2Dlg::textsInTheDialogFont()
{
    CSave2Dlg dialog;
    // The casts give both entries one type, which the braced list needs for deduction.
    for (const QWidget *text : {static_cast<const QWidget *>(dialog.GetRadio(CSave2Dlg::kPublicId)),
             static_cast<const QWidget *>(dialog.GetFacebookBox())}) {
        QCOMPARE(text->font().family(), QStringLiteral("MS Shell Dlg"));
        QCOMPARE(text->font().pointSize(), 8);
    }
}

QTEST_MAIN(TestSave2Dlg)
#include "tst_save2dlg.moc"
