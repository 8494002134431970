// The word lists in use: which are loaded (the chosen list or the one the
// usual places hold, with the bundled scored list, the personal list and
// the lists added in Settings > Word lists), loading them again when a
// choice changes, and the choices kept in the settings. It registers
// settings.wordLists, which opens the Word lists dialog. The frame owns it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "dictionary/DictionaryPath.h"
#include "dictionary/WordList.h"

class QWidget;

namespace quill {

class LoadedWords;
class WordActions;

class WordListManager : public QObject {
    Q_OBJECT
public:
    // frame: the parent of its messages and of the Word lists dialog.
    // startList: the list LoadStartWords loads when none is chosen in
    // Settings > Dictionary. "dic.txt", the default, searches the usual
    // places (dictionary/DictionaryPath.h); another path is loaded as it
    // is; empty loads nothing, chosen list included (tests that want no
    // words).
    explicit WordListManager(QWidget* frame, QString startList = QLatin1String(DictionaryFileName));
    ~WordListManager() override;

    // The words in use, which fills, the assistant and the checks read.
    LoadedWords& Words() const { return *words_; }
    // The personal list's commands; the lists are loaded again after each.
    WordActions& Actions() const { return *actions_; }

    // The word list in use: its absolute path, empty when none is loaded.
    QString DictionaryInUse;
    bool BundledInUse = false;  // the bundled scored list goes with it
    QStringList ListsInUse;      // every list loaded, in order
    // Smart's minimum score (kept in the settings, 30 unless set).
    static int MinimumScore();
    // Keeps the minimum and puts it in use from the next fill.
    void StoreMinimumScore(int score);
    // Lists added in Settings > Word lists, in order, each switchable with
    // its default score; they go after the personal list, before the others.
    static std::vector<ListSource> AddedLists();
    static void StoreAddedLists(const std::vector<ListSource>& lists);
    // Loads the lists in use again (after a change of the added lists or the
    // personal list); says why when that fails.
    void ReloadWords();
    // The list chosen in Settings > Dictionary (kept in the settings);
    // empty when the usual places are searched.
    static QString ChosenDictionary();
    // Loads path as the chosen list. When it cannot be read or holds no
    // words, says so and loads the previous list again; false then.
    bool UseDictionary(const QString& path);
    // Forgets the chosen list and loads the one the start-up would find;
    // on failure the previous list stays, as with UseDictionary.
    bool UseDefaultDictionary();
    // The list at start-up: the chosen one, else the start list or the search.
    void LoadStartWords();

private:
    // Where the list comes from without a choice; empty with why set when
    // nothing is found (or the start list is empty).
    QString DefaultDictionary(QString& why) const;
    // Loads the list at path and shows its warnings (unless quiet). On
    // failure the dictionary is empty and why holds the reason.
    // With withBundled the bundled scored list goes before it; the personal
    // list, where it exists, goes first always.
    bool LoadWords(const QString& path, QString& why, bool quiet = false, bool withBundled = false);
    // Loads path in place of the list in use, or reports and reloads the old.
    bool SwitchWords(const QString& path, bool withBundled = false);

    QWidget* frame_;
    QString startList_;
    std::unique_ptr<LoadedWords> words_;
    WordActions* actions_;
};

} // namespace quill
