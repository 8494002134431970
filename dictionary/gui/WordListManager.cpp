// Loading the word lists in use and keeping the choices in the settings.
#include "dictionary/gui/WordListManager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <string>

#include "dictionary/Dictionary.h"
#include "dictionary/DictionaryPath.h"
#include "dictionary/LoadedWords.h"
#include "dictionary/gui/DictionaryDialog.h"
#include "dictionary/gui/WordActions.h"
#include "filler/SmartFill.h"
#include "platform/ActionManager.h"
#include "platform/FormStorage.h"
#include "platform/Platform.h"

namespace quill {

// Loads no words itself; LoadStartWords does that. Until a list is loaded DictionaryInUse is empty
// and ReloadWords returns at once, even if a word is added meanwhile.
WordListManager::WordListManager(QWidget* frame, QString startList)
    : QObject(frame), frame_(frame), startList_(std::move(startList)), words_(std::make_unique<LoadedWords>()),
      actions_(new WordActions(this))
{
    QAction* dialog = ActionManager::create(this, QStringLiteral("settings.wordLists"), tr("&Word lists..."));
    connect(dialog, &QAction::triggered, this, [this] {
        DictionaryDialog d(*this, frame_);
        d.exec();
    });
    // A word added or banned counts from the next fill.
    connect(actions_, &WordActions::personalListChanged, this, [this] { ReloadWords(); });
}

// Defined here because the unique_ptr to LoadedWords needs the complete type to delete it.
WordListManager::~WordListManager() = default;

int WordListManager::MinimumScore()
{
    const auto s = FormStorage::OpenSettings();
    bool ok = false;
    const int v = s->value(FormStorage::Section + QStringLiteral("/MinimumScore"), DefaultMinimumScore).toInt(&ok);
    // A missing setting gives the default of 30, and so does a text that is no number. A number
    // out of range is moved to the nearest limit: 250 becomes 100.
    return ok ? std::clamp(v, 0, MaxWordScore) : DefaultMinimumScore;
}

void WordListManager::StoreMinimumScore(int score)
{
    const auto s = FormStorage::OpenSettings();
    s->setValue(FormStorage::Section + QStringLiteral("/MinimumScore"), std::clamp(score, 0, MaxWordScore));
    // The loaded words carry their own copy of the minimum, so it has to change along with the
    // setting, and before the rebuild that follows. No file is read again.
    words_->MinimumScore = std::clamp(score, 0, MaxWordScore);
    words_->RebuildFillWords();
}

std::vector<ListSource> WordListManager::AddedLists()
{
    const auto s = FormStorage::OpenSettings();
    std::vector<ListSource> out;
    // "on|score|path" a list.
    for (const QString& item : s->value(FormStorage::Section + QStringLiteral("/WordLists")).toStringList()) {
        const QStringList parts = item.split(QLatin1Char('|'));
        // An item with fewer than three parts has no path and is dropped.
        if (parts.size() < 3)
            continue;
        ListSource l;
        l.Enabled = parts[0] == QLatin1String("1");
        l.DefaultScore = std::clamp(parts[1].toInt(), 0, MaxWordScore);
        // The path may hold the separator itself, so everything from the third part on is joined
        // again: "1|50|/a|b.txt" splits into four parts and gives the path /a|b.txt.
        l.Path = QFile::encodeName(parts.mid(2).join(QLatin1Char('|'))).toStdString();
        out.push_back(l);
    }
    return out;
}

void WordListManager::StoreAddedLists(const std::vector<ListSource>& lists)
{
    QStringList items;
    // The path goes in last, so a percent sign followed by a digit in it isn't taken for a place
    // still to be filled. It also has to be the last field, as AddedLists takes all that is left
    // for the path.
    for (const ListSource& l : lists)
        items << QStringLiteral("%1|%2|%3")
                     .arg(l.Enabled ? 1 : 0)
                     .arg(l.DefaultScore)
                     .arg(QFile::decodeName(QByteArray::fromStdString(l.Path)));
    const auto s = FormStorage::OpenSettings();
    s->setValue(FormStorage::Section + QStringLiteral("/WordLists"), items);
}

void WordListManager::ReloadWords()
{
    if (DictionaryInUse.isEmpty())
        return;
    QString why;
    // A copy is needed: LoadWords takes its path by reference and clears DictionaryInUse first,
    // which would empty the path as well.
    const QString path = DictionaryInUse;
    if (!LoadWords(path, why, false, BundledInUse))
        platform::ShowMessage(frame_, QStringLiteral("Could not load the word lists again: %1").arg(why), ProgramTitle,
                              platform::MsgIcon::Error);
}

QString WordListManager::ChosenDictionary()
{
    const auto s = FormStorage::OpenSettings();
    return s->value(FormStorage::Section + QLatin1Char('/') + FormStorage::DictionaryKey).toString();
}

namespace {
// An empty path removes the key, so ChosenDictionary returns an empty string and the next start
// goes straight to the default list.
void StoreChosenDictionary(const QString& path)
{
    const auto s = FormStorage::OpenSettings();
    const QString key = FormStorage::Section + QLatin1Char('/') + FormStorage::DictionaryKey;
    if (path.isEmpty())
        s->remove(key);
    else
        s->setValue(key, path);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

// Returns an empty path and sets why when there is nothing to load. A start list other than the
// plain dic.txt name is taken as a path and made absolute without a look at the disk, so a missing
// file only shows when it is loaded. The plain name starts the search instead.
QString WordListManager::DefaultDictionary(QString& why) const
{
    if (startList_.isEmpty()) {
        why = QStringLiteral("No dictionary is named.");
        return {};
    }
    if (startList_ != QLatin1String(DictionaryFileName))
        return QFileInfo(startList_).absoluteFilePath();
    const DictionarySearch search = FindDictionary();
    if (search.Found.empty()) {
        why = QString::fromStdString(DictionaryNotFound(search.Places));
        return {};
    }
    return QFile::decodeName(QByteArray::fromStdString(search.Found));
}

// Tries the chosen list first, then the default one. A failure is shown but doesn't stop the
// program, which then runs with DictionaryInUse empty. With no start list named, nothing is loaded
// and nothing reported, not even for a chosen list.
void WordListManager::LoadStartWords()
{
    DictionaryInUse.clear();
    if (startList_.isEmpty())
        return;
    QString why;
    const QString chosen = ChosenDictionary();
    if (!chosen.isEmpty()) {
        if (LoadWords(chosen, why))
            return;
        // Kept in the settings: the file may come back (a drive not yet
        // mounted); the dialog offers the way back to the search.
        platform::ShowMessage(frame_,
                              QStringLiteral("The word list chosen in Settings > Dictionary cannot be used: %1\n\n"
                                             "Dictionary: %2\nQuillory looks for dic.txt in the usual places instead.")
                                  .arg(why, Shown(chosen)),
                              ProgramTitle, platform::MsgIcon::Error);
    }
    const QString path = DefaultDictionary(why);
    if (path.isEmpty()) {
        platform::ShowMessage(frame_, why + QStringLiteral("\n\nQuillory runs on with no words to fill with."),
                              ProgramTitle, platform::MsgIcon::Error);
        return;
    }
    if (!LoadWords(path, why, false, startList_ == QLatin1String(DictionaryFileName)))
        platform::ShowMessage(frame_,
                              why + QStringLiteral("\n\nDictionary: %1\nQuillory runs on with no words to fill with.")
                                        .arg(Shown(path)),
                              ProgramTitle, platform::MsgIcon::Error);
}

// Replaces the list in use, or tries to bring the old one back. A failed LoadWords has already
// emptied the words, so the old list is read from disk again, and that can fail too; the message
// tells which of the three outcomes holds.
bool WordListManager::SwitchWords(const QString& path, bool withBundled)
{
    // Copied now, as LoadWords clears DictionaryInUse before it reads anything.
    const QString previous = DictionaryInUse;
    const bool previousBundled = BundledInUse;
    QString why;
    if (LoadWords(path, why, false, withBundled))
        return true;
    // Fills see the dictionary only while the frame is disabled, so the
    // old list can come back before any of them runs.
    QString kept = QStringLiteral("No word list was in use before; none is now.");
    if (!previous.isEmpty()) {
        QString again;
        // Quiet, since the warnings about the old list's lines are not news at this point.
        if (LoadWords(previous, again, true, previousBundled))
            kept = QStringLiteral("The word list in use stays %1 (%2 words).").arg(Shown(previous)).arg(words_->WordCount);
        else
            kept = QStringLiteral("The previous list %1 cannot be read again either: %2 "
                                  "Quillory runs on with no words to fill with.")
                       .arg(Shown(previous), again);
    }
    platform::ShowMessage(frame_,
                          QStringLiteral("Could not use the word list %1: %2\n\n%3").arg(Shown(path), why, kept),
                          ProgramTitle, platform::MsgIcon::Error);
    return false;
}

bool WordListManager::UseDictionary(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Stored only after the list has loaded, so a file that can't be used never replaces the
    // earlier choice.
    if (!SwitchWords(absolute))
        return false;
    StoreChosenDictionary(absolute);
    return true;
}

bool WordListManager::UseDefaultDictionary()
{
    QString why;
    const QString path = DefaultDictionary(why);
    // Nothing has been unloaded up to here, so the current list simply stays in use.
    if (path.isEmpty()) {
        const QString kept = DictionaryInUse.isEmpty()
                                 ? QString()
                                 : QStringLiteral("\n\nThe word list in use stays %1.").arg(Shown(DictionaryInUse));
        platform::ShowMessage(frame_, why + kept, ProgramTitle, platform::MsgIcon::Error);
        return false;
    }
    if (!SwitchWords(path, startList_ == QLatin1String(DictionaryFileName)))
        return false;
    // Forgets the choice only once the default list is loaded; after a failure the next start
    // still tries the chosen one.
    StoreChosenDictionary({});
    return true;
}

// Loads path together with the personal, added and, if wanted, bundled scored lists. False with
// why means that path itself failed or held no entry; the words are then empty and DictionaryInUse
// stays cleared. With quiet set, trouble in the other lists and skipped lines are not shown.
bool WordListManager::LoadWords(const QString& path, QString& why, bool quiet, bool withBundled)
{
    DictionaryInUse.clear();
    const QString where = Shown(QFileInfo(path).absoluteFilePath());
    // The personal list first, so that its scores override; the bundled
    // scored list before dic.txt, so that its scores count.
    std::vector<ListSource> sources;
    // Taken only if the file is there, so a user who never added a word gets no warning about a
    // missing list.
    if (const std::string personal = PersonalListPath();
        !personal.empty() && QFileInfo(QFile::decodeName(QByteArray::fromStdString(personal))).isFile())
        sources.push_back({personal, true, DefaultListScore});
    for (const ListSource& l : AddedLists())
        sources.push_back(l);
    if (withBundled)
        if (const std::string scored = FindDictionary({}, ScoredListFileName).Found; !scored.empty())
            sources.push_back({scored, true, DefaultListScore});
    // Must stay the last source: the checks below read loads.back() as the result for path. Being
    // last, it also gives a score only to words that no earlier list holds.
    sources.push_back({QFile::encodeName(path).toStdString(), true, DefaultListScore});
    words_->MinimumScore = MinimumScore();
    LoadReport report;
    const std::vector<ListLoad> loads = words_->LoadLists(sources, &report);
    // Only a failure of path ends the load. One in another list brings just a warning further
    // down.
    if (!loads.back().Error.empty()) {
        words_->Clear();
        why = QString::fromLocal8Bit(loads.back().Error.c_str());
        // Callers put another sentence after this text, so "File not found" becomes "File not
        // found.".
        if (!why.endsWith(QLatin1Char('.')))
            why += QLatin1Char('.');
        return false;
    }
    ListsInUse.clear();
    for (const ListLoad& l : loads) {
        if (l.Error.empty()) {
            ListsInUse << QFile::decodeName(QByteArray::fromStdString(l.Path));
        } else if (!quiet) {
            platform::ShowMessage(frame_,
                                  QStringLiteral("The word list %1 cannot be used: %2")
                                      .arg(Shown(QFile::decodeName(QByteArray::fromStdString(l.Path))),
                                           QString::fromLocal8Bit(l.Error.c_str())),
                                  ProgramTitle, platform::MsgIcon::Warning);
        }
    }
    // An empty report has zero counts, which skips both warnings below.
    if (quiet)
        report = {};
    if (report.BadScores > 0) {
        const QString lines = report.BadScores == 1
                                  ? QStringLiteral("1 line whose score is not a whole number from 0 to 100; it was")
                                  : QStringLiteral("%1 lines whose score is not a whole number from 0 to 100; they were")
                                        .arg(report.BadScores);
        // All four texts go in with one call, so a percent sign and digit inside the quoted line
        // stay as written.
        platform::ShowMessage(frame_,
                              QStringLiteral("The dictionary %1 has %2 skipped. The first is line %3: \"%4\".")
                                  .arg(where, lines, QString::number(report.FirstBadScoreLine),
                                       QString::fromUtf8(report.FirstBadScore)),
                              ProgramTitle, platform::MsgIcon::Warning);
    }
    if (report.WordsWithBadBytes > 0) {
        const QString words = report.WordsWithBadBytes == 1
                                  ? QStringLiteral("1 entry with a digit, a sign or a control byte; it was")
                                  : QStringLiteral("%1 entries with digits, signs or control bytes; they were")
                                        .arg(report.WordsWithBadBytes);
        platform::ShowMessage(frame_,
                              QStringLiteral("The dictionary %1 has %2 skipped, as a grid cannot hold them. "
                                             "The first is line %3: \"%4\".")
                                  .arg(where, words, QString::number(report.FirstWithBadBytesLine),
                                       QString::fromUtf8(report.FirstWithBadBytes)),
                              ProgramTitle, platform::MsgIcon::Warning);
    }
    // Counts the entries of path alone, duplicates included. A file whose words all stand in
    // earlier lists passes, while one without entries fails even if the added lists hold words.
    if (loads.back().Report.Entries == 0) {
        words_->Clear();
        why = QStringLiteral("It holds no words; each line is \"WORD / definition\", \"WORD;SCORE\" or a word alone.");
        return false;
    }
    // Set only now that nothing can fail any more. The absolute form is what the dialog compares
    // with the stored choice, and BundledInUse lets a later reload use the same set of lists.
    DictionaryInUse = QFileInfo(path).absoluteFilePath();
    BundledInUse = withBundled;
    return true;
}

} // namespace quill
