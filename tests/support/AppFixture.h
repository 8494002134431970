// Starts the application's windows for a window test, as the program's
// start-up does, with settings kept in a temporary folder.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Platform.h"

#include "dictionary/DefinitionClue.h"

namespace quill {
class Grid;
class LoadedWords;
class GridView;
class MainWindow;
} // namespace quill

namespace quill::testing {

struct Message {
    QString Text;
    QString Caption;
    int Icon = 0;  // platform::MsgIcon as an int
};

// The main window StartApp made; null after StopApp.
MainWindow* Frame();
// The frame's words in use, and their definitions as a fill looks them up.
LoadedWords& FrameWords();
DefinitionLookup FrameDefinitions();

// Creates the main window and shows it. The
// dictionary is loaded from dicPath (empty: the dictionary stays empty).
// Message boxes are recorded instead of shown. The settings start empty
// (a first run) unless keepSettings, which keeps what the last StopApp saved.
void StartApp(const QString& dicPath = {}, bool keepSettings = false);
// Closes and deletes the windows; the main window saves its placement.
// Without close the windows are deleted as they stand.
void StopApp(bool close = true);

// The message boxes shown since StartApp or the last ClearMessages.
QList<Message>& Messages();
void ClearMessages();

// The questions asked since StartApp (the Save changes and Replace boxes).
// Each takes the next scripted answer; with none left, Discard where it is
// offered, else Yes, so that closing at the end of a test never hangs.
struct Question {
    QString Text;
    QString Caption;
};
QList<Question>& Questions();
void AnswerNext(const QList<platform::Answer>& answers);

// Puts a letter in the top-left cell through the window's undo stack, as an edit
// does: the document is then modified.
void MakeModified(GridView* W);

// The folder of the source tree (examples/, dic.txt).
QString SourceDir();

// The temporary folder that holds the user's settings during the tests.
QString ConfigDir();

// Draws rows from the top left in GridRows.h's notation and renumbers the
// grid; a window draws it too.
void DrawRows(Grid& g, const QStringList& rows);
void DrawRows(GridView& w, const QStringList& rows);

// Same size, and the same letters and numbers in every cell of the grid.
bool SameCells(const Grid& a, const Grid& b);

// Runs New from the toolbar and returns the active grid window.
GridView* NewGridWindow();

} // namespace quill::testing

using quill::testing::Frame;
