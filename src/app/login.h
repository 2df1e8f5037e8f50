#pragma once

struct SessionValues;
class QDialog;
class QString;

// Logs the user in with the service at session.serviceHost, starting from the user ID and password
// the settings store held (in session). A stored pair is tried once without asking; otherwise, and
// after every refusal (whose text is shown), the login dialog asks. On success session holds the
// user ID, password, user code and login key, and the pair is stored when the user chose to keep
// it. False when the user cancels or the service gives no usable answer (a message says so).
bool RunLogin(SessionValues &session);

// The main window's logout: after the user agrees, forgets the stored pair, starts a fresh editor
// from programFolder (which will ask for a login) and closes mainWindow with result 1. Whatever was
// being edited is dropped without a question.
void Logout(QDialog &mainWindow, const QString &programFolder);
