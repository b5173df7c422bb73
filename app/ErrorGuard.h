#pragma once
// No exception may unwind through Qt. Every slot, event handler and timer of
// the program runs its body through Guarded, which shows a WError's message
// in a message box and returns normally. (TKinloomApp::notify is the last
// net behind this, not the way errors are meant to arrive.)
#include <functional>

#include <QString>

#include "text/Error.h"

class QWidget;

namespace kinloom {

// A modal message box with the program's title: the warning icon for a
// problem the user can mend (a missing file, a format not read), the critical
// one for an error. Tests install a hook that records the text instead.
void ShowMessageBox(QWidget* parent, const QString& text, bool isError = false);
using WMessageHook = std::function<void(const QString& text)>;
// Replaces the message box; an empty hook restores it.
void SetMessageBoxHook(WMessageHook hook);

// The text a WError carries, as the user reads it.
QString ErrorText(const WError& error);

template <typename Body>
void Guarded(QWidget* parent, Body&& body)
{
    try {
        body();
    } catch (const WError& error) {
        ShowMessageBox(parent, ErrorText(error), true);
    }
}

} // namespace kinloom
