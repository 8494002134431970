// The definitions of the dictionary's words: the text after " / " on each
// line of dic.txt, kept as bytes beside the word that starts the line.
// Looked up by word text, so a shuffle, which moves texts between records,
// changes nothing here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quill {

constexpr std::size_t MaxDefinitionBytes = 2000;      // longer ones are cut
constexpr std::size_t MaxDefinitionStore = 8u << 20;  // bytes of all records

// Filled by the loader one line at a time: Begin with the word, Append the
// definition in as many pieces as it arrives, End at the line end. Once a
// record would pass the store's bound, it and every later one is dropped.
class DefinitionStore {
public:
    void Clear();
    // Room for a file of this many bytes: its records take no more.
    void Reserve(std::size_t fileBytes);
    void Begin(const std::uint8_t* word, std::size_t len);
    void Append(const std::uint8_t* p, std::size_t n);
    void End();
    // Builds the lookup table; records begun after this are not found.
    void Finish();

    // The definition on the first line whose word is `word`; empty when
    // there is none.
    std::string_view Find(std::string_view word) const;
    // Lines whose definition is kept (duplicates included).
    std::int32_t Count() const { return count_; }
    std::int32_t Dropped() const { return dropped_; }  // lost to the bound
    std::int32_t Cut() const { return cut_; }          // longer than the cap
    std::size_t MemoryBytes() const;

private:
    // A record: key length (1 byte), key, definition length (2 bytes, low
    // first), definition.
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint32_t> table_;  // record offset + 1; 0 is empty
    std::size_t start_ = 0;             // of the open record
    std::size_t defLen_ = 0;            // bytes of the open record's definition
    bool open_ = false;
    bool full_ = false;
    bool cutNow_ = false;
    std::int32_t count_ = 0;
    std::int32_t dropped_ = 0;
    std::int32_t cut_ = 0;
};

} // namespace quill
