/*
 * Checks how RunLogin turns a host and a possibly stored pair into a logged-in session or a
 * refusal, and how CLoginDlg accepts its input. Each login test first fills the store if it needs
 * to, then has session() read that pair into a SessionValues, and runs the login while a
 * ModalPlayer answers the windows in order. The windows seen, the session values and the pair left
 * in the store are then compared. One ReferenceService serves the whole run, while init() makes a
 * new TestEnvironment for each test row.
 */
#include "app/login.h"
#include "app/logindlg.h"
#include "app/storedlogin.h"
#include "localhttpserver.h"
#include "loginsteps.h"
#include "referenceservice.h"
#include "service/loginkey.h"
#include "skin/obimgbutton.h"
#include "support/sessionvalues.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

const QString kDemo = QString::fromLatin1(ReferenceService::kDemoUser);
const QString kDemoPassword = QString::fromLatin1(ReferenceService::kDemoPassword);
const QString kWrong = QStringLiteral("wrong-password");
const QString kRefused = QStringLiteral("message: 아이디 또는 비밀번호가 올바르지 않습니다.");
const QString kServerError = QStringLiteral("message: 서버오류가 발생하였습니다.");

// Text expected in ModalPlayer::seen() for a login dialog, built from what its fields hold as it
// opens. The box goes in as a number, so ("a", "b", true) gives "login: a / b / 1", and an empty
// dialog ends in 0.
QString preset(const QString &userId, const QString &password, bool remember)
{
    return QStringLiteral("login: %1 / %2 / %3").arg(userId, password).arg(int(remember));
}

// Reads the store afresh, so a comparison shows what a later start would find and not what the
// session still holds in memory.
QPair<QString, QString> stored()
{
    QPair<QString, QString> pair;
    StoredLogin::Read(pair.first, pair.second);
    return pair;
}

} // namespace

class TestLogin final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void okNeedsBothFields_data();
    void okNeedsBothFields();
    void enterConfirmsWhereverTheFocusIs_data();
    void enterConfirmsWhereverTheFocusIs();
    void storedPairAcceptedWithoutDialog();
    void storedPairRefusedThenCorrected_data();
    void storedPairRefusedThenCorrected();
    void wrongTypedPairAsksAgain();
    void noUsableAnswerEnds_data();
    void noUsableAnswerEnds();

private:
    SessionValues session(const QString &host) const;

    ReferenceService m_service;
    std::unique_ptr<TestEnvironment> m_env;
};

// A failed check here makes Qt Test skip all the test functions, so none of them runs without the
// service.
void TestLogin::initTestCase()
{
    QVERIFY(m_service.start());
}

// Runs before every data row. wrongTypedPairAsksAgain relies on it, as it expects the first dialog
// to come up with both fields empty.
void TestLogin::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestLogin::cleanup()
{
    m_env.reset();
}

// The session as start-up hands it to the login: the host and whatever pair was stored.
SessionValues TestLogin::session(const QString &host) const
{
    SessionValues values;
    values.programFolder = m_env->programFolder();
    values.serviceHost = host;
    StoredLogin::Read(values.userId, values.password);
    return values;
}

void TestLogin::okNeedsBothFields_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("closes");
    QTest::newRow("both") << "demo"
                          << "pw" << true;
    QTest::newRow("no password") << "demo"
                                 << "" << false;
    QTest::newRow("no user ID") << ""
                                << "pw" << false;
    QTest::newRow("neither") << ""
                             << "" << false;
}

void TestLogin::okNeedsBothFields()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(bool, closes);

    CLoginDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The user ID field must have the focus as soon as the dialog shows, before any key is sent.
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit *>(QStringLiteral("edit1037")));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("edit1037")), userId);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("edit1038")), password);
    for (CObImgButton *button : dialog.findChildren<CObImgButton *>()) {
        if (button->GetId() == CLoginDlg::kOkId)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    QCOMPARE(dialog.isVisible(), !closes);
    // A dialog that was never closed also reports Rejected, which is the initial result of a
    // QDialog. The visibility check above is what tells "still open" from "cancelled".
    QCOMPARE(dialog.result(), closes ? QDialog::Accepted : QDialog::Rejected);
    QCOMPARE(dialog.GetUserId(), userId);
    QCOMPARE(dialog.GetPassword(), password);
}

void TestLogin::enterConfirmsWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("user ID") << QStringLiteral("edit1037");
    QTest::newRow("password") << QStringLiteral("edit1038");
    // An empty name stands for the check box, which is looked up by its type.
    QTest::newRow("remember box") << QString();
}

void TestLogin::enterConfirmsWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    CLoginDlg dialog;
    dialog.SetValues(kDemo, kDemoPassword, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The cast gives both branches the common type QWidget *; QCheckBox * and QLineEdit * alone
    // would not compile here.
    QWidget *control = focus.isEmpty() ? static_cast<QWidget *>(dialog.findChild<QCheckBox *>())
                                       : dialog.findChild<QLineEdit *>(focus);
    control->setFocus();
    if (focus.isEmpty())
        QTest::keyClick(control, Qt::Key_Space); // ticks the box
    QTest::keyClick(control, Qt::Key_Return);

    QCOMPARE(dialog.result(), QDialog::Accepted);
    QCOMPARE(dialog.GetPassword(), kDemoPassword);
    // The box starts unticked and only the check box row presses Space, so Return must confirm
    // without changing the box in any row.
    QCOMPARE(dialog.GetRemember(), focus.isEmpty());
}

void TestLogin::storedPairAcceptedWithoutDialog()
{
    // Must come before session(), which copies the stored pair at the moment it is called.
    QVERIFY(StoredLogin::Store(kDemo, kDemoPassword));
    SessionValues values = session(m_service.host());

    // Given no answers, since no window at all may appear; the empty seen() below confirms it.
    ModalPlayer user;
    LoginSteps::Teach(user);
    QVERIFY(RunLogin(values));

    QCOMPARE(user.seen(), QStringList {});
    QCOMPARE(values.userId, kDemo);
    QCOMPARE(values.password, kDemoPassword);
    QVERIFY(!values.pnsCd.isEmpty());
    QCOMPARE(values.loginKey, ServiceApi::LoginKey(kDemo, kDemoPassword));
}

void TestLogin::storedPairRefusedThenCorrected_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("box left ticked: the new pair is stored") << true;
    QTest::newRow("box unticked: the old pair is forgotten") << false;
}

// The service's refusal is shown once, then the dialog with the stored pair and the box ticked.
void TestLogin::storedPairRefusedThenCorrected()
{
    QFETCH(bool, remember);
    QVERIFY(StoredLogin::Store(kDemo, kWrong));
    SessionValues values = session(m_service.host());

    // One answer per window, in order: the refusal message is dismissed, then the dialog gets the
    // right password.
    ModalPlayer user({ModalPlayer::Answer(), LoginSteps::LogIn(kDemo, kDemoPassword, remember)});
    LoginSteps::Teach(user);
    QVERIFY(RunLogin(values));

    QCOMPARE(user.seen(), (QStringList {kRefused, preset(kDemo, kWrong, true)}));
    QCOMPARE(values.password, kDemoPassword);
    // With the box unticked the login still succeeds, yet the store must end up empty, although a
    // pair was stored before.
    QCOMPARE(stored(), remember ? qMakePair(kDemo, kDemoPassword) : qMakePair(QString(), QString()));
}

// No second silent attempt: every refusal brings the dialog back with what was typed.
void TestLogin::wrongTypedPairAsksAgain()
{
    ModalPlayer user({LoginSteps::LogIn(kDemo, kWrong, true), ModalPlayer::Answer(), LoginSteps::CancelLogin()});
    LoginSteps::Teach(user);
    SessionValues values = session(m_service.host());
    QVERIFY(!RunLogin(values));

    QCOMPARE(user.seen(), (QStringList {preset({}, {}, false), kRefused, preset(kDemo, kWrong, true)}));
    // The box was ticked, but a pair the service refused must not reach the store.
    QCOMPARE(stored(), qMakePair(QString(), QString()));
    QVERIFY(values.pnsCd.isEmpty());
    QVERIFY(values.loginKey.isEmpty());
}

void TestLogin::noUsableAnswerEnds_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The same body as in the last row, which would pass as a success by its text; here the status
    // of 500 alone must end the login.
    QTest::newRow("server failure") << 500 << QByteArray("<Answer><Result>Success</Result></Answer>");
    QTest::newRow("not XML") << 200 << QByteArray("<html>busy");
    QTest::newRow("no user code") << 200 << QByteArray("<Answer><Result>Success</Result></Answer>");
}

void TestLogin::noUsableAnswerEnds()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    LocalHttpServer server;
    // The handler captures status and body by reference. Both are declared before the server, so
    // they outlive it.
    server.server().Get("/CommonLoginAction.olm", [&](const httplib::Request &, httplib::Response &res) {
        res.status = status;
        res.set_content(body.toStdString(), "text/xml");
    });
    QVERIFY(server.start());
    QVERIFY(StoredLogin::Store(QStringLiteral("earlier"), QStringLiteral("pair")));
    SessionValues values = session(server.host());

    ModalPlayer user({ModalPlayer::Answer()});
    LoginSteps::Teach(user);
    QVERIFY(!RunLogin(values));

    // One message and no dialog: unlike a refusal, a failing service does not ask for another
    // pair, and the stored one survives for the next start.
    QCOMPARE(user.seen(), QStringList {kServerError});
    QCOMPARE(stored(), qMakePair(QStringLiteral("earlier"), QStringLiteral("pair")));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
