// The services of the windowing platform that the windows rely on:
// clock, message pump, message boxes, key state, system measures, cursors.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <QString>

class QWidget;

namespace quill {

// The application's title: the frame's caption and the caption of its boxes.
extern const QString ProgramTitle;
extern const QString ProgramVersion;

} // namespace quill

namespace quill::platform {

// Current date and time in days (one second is 1/86400); keeps
// increasing across midnight.
double Now();
// Milliseconds since midnight, local time: the seed of a shuffle.
std::uint32_t TimeOfDayMs();

// Handles every pending window event, then returns.
void ProcessMessages();

enum class MsgIcon { None, Information, Warning, Error };

// A modal message box with an OK button; returns when dismissed.
void ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                 MsgIcon icon = MsgIcon::None);

// Tests replace the box with a hook that records it; null restores the box.
using MessageHook = std::function<void(const QString& text, const QString& caption, MsgIcon icon)>;
void SetMessageHook(MessageHook hook);

// A modal question; returns the button pressed. Enter presses the default
// button; closing the box (Escape) answers Cancel where there is one, else
// Ok where there is one, else No.
enum class Answer { Save, Discard, Cancel, Yes, No, UseSmart, Replace, AllowLower, Ok };
Answer Ask(QWidget* parent, const QString& text, const QString& caption,
           std::initializer_list<Answer> buttons, Answer defaultButton, MsgIcon icon = MsgIcon::Warning);

// Tests answer questions through a hook; null restores the box.
using QuestionHook = std::function<Answer(const QString& text, const QString& caption,
                                          const std::vector<Answer>& buttons)>;
void SetQuestionHook(QuestionHook hook);

// Whether Ctrl is held now (the keyboard state, not an event's).
bool CtrlDown();
// Tests force the Ctrl state; -1 restores the keyboard.
void SetCtrlOverride(int down);

// System measures from the style.
int EdgeWidth();      // SM_CXEDGE
int EdgeHeight();     // SM_CYEDGE
int VScrollWidth();   // SM_CXVSCROLL
int HScrollHeight();  // SM_CYHSCROLL

// Cursor shapes by the platform's numbering.
enum CursorShape { crDefault = 0, crCross = -3, crDrag = -12, crMultiDrag = -16 };
void SetCursorShape(QWidget* w, int shape);
int CursorShapeOf(const QWidget* w);

} // namespace quill::platform
