#pragma once

#include "modalplayer.h"

// The user's part at the login dialog, for the modal player. The dialog is described in seen() as
// "login: <user ID> / <password> / <remember 0 or 1>" as it was preset.
namespace LoginSteps {

// Teaches the player to describe the login dialog so.
void Teach(ModalPlayer &player);

// Types the pair over what the dialog shows, sets the box and presses OK.
ModalPlayer::Step LogIn(const QString &userId, const QString &password, bool remember);
ModalPlayer::Step CancelLogin();

} // namespace LoginSteps
