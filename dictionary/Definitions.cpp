/*
 * Packs words and their definitions into one byte buffer and finds them through a hash table of
 * offsets. A line is stored by Begin, any number of Append calls and End, which must come before
 * the next Begin because it writes the length that later steps rely on. Finish then builds the
 * table, and until it has run Find returns nothing.
 */
#include "dictionary/Definitions.h"

#include <algorithm>
#include <cstring>

namespace quill {

namespace {

std::uint32_t Hash(const std::uint8_t* p, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// Bytes to keep of a definition cut at n so that no UTF-8 character is left
// in halves; malformed text is kept as it is.
std::size_t WholeCharacters(const std::uint8_t* p, std::size_t n) {
    // Steps back over continuation bytes to the lead byte and compares the length it calls for
    // with what is there. With n = 10 and the last two bytes E2 80, the lead at 8 needs 3 bytes
    // and has 2, so 8 is returned.
    std::size_t i = n;
    int back = 0;
    while (i > 0 && back < 4 && (p[i - 1] & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    if (i == 0) return n;
    const std::uint8_t lead = p[i - 1];
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t have = n - (i - 1);
    return have < need ? i - 1 : n;
}

} // namespace

void DefinitionStore::Clear() {
    // Give the memory back: the next file may be far smaller.
    std::vector<std::uint8_t>().swap(bytes_);
    std::vector<std::uint32_t>().swap(table_);
    start_ = defLen_ = 0;
    open_ = full_ = cutNow_ = false;
    count_ = dropped_ = cut_ = 0;
}

void DefinitionStore::Reserve(std::size_t fileBytes) {
    bytes_.reserve(std::min(fileBytes, MaxDefinitionStore));
}

void DefinitionStore::Begin(const std::uint8_t* word, std::size_t len) {
    open_ = false;
    // The word's length must fit the record's single length byte.
    if (len == 0 || len > 255) return;
    // Once full, even a shorter line that would still fit is dropped.
    if (full_ || bytes_.size() + 1 + len + 2 > MaxDefinitionStore) {
        full_ = true;
        ++dropped_;
        return;
    }
    start_ = bytes_.size();
    bytes_.push_back(static_cast<std::uint8_t>(len));
    bytes_.insert(bytes_.end(), word, word + len);
    // Room for the definition's length, low byte first, known only at End.
    bytes_.push_back(0);
    bytes_.push_back(0);
    defLen_ = 0;
    cutNow_ = false;
    open_ = true;
}

void DefinitionStore::Append(const std::uint8_t* p, std::size_t n) {
    if (!open_) return;
    std::size_t take = n;
    // The limit holds for the sum of the pieces, not for each one.
    if (defLen_ + take > MaxDefinitionBytes) {
        take = MaxDefinitionBytes - defLen_;
        cutNow_ = true;
    }
    if (take == 0) return;
    if (bytes_.size() + take > MaxDefinitionStore) {
        // Half a record is no record: this line loses its definition too.
        bytes_.resize(start_);
        open_ = false;
        full_ = true;
        ++dropped_;
        return;
    }
    bytes_.insert(bytes_.end(), p, p + take);
    defLen_ += take;
}

void DefinitionStore::End() {
    if (!open_) return;
    open_ = false;
    // For a record at 0 with a three-letter word, the text starts at 6 and its length sits in
    // bytes 4 and 5.
    const std::size_t defAt = start_ + 1 + bytes_[start_] + 2;
    if (cutNow_) {
        ++cut_;
        defLen_ = WholeCharacters(bytes_.data() + defAt, defLen_);
        bytes_.resize(defAt + defLen_);
    }
    bytes_[defAt - 2] = static_cast<std::uint8_t>(defLen_ & 0xFF);
    bytes_[defAt - 1] = static_cast<std::uint8_t>(defLen_ >> 8);
    ++count_;
}

void DefinitionStore::Finish() {
    if (open_) End();
    // Reserved from the file's size, which is close: only a far smaller
    // fill is worth a copy.
    if (bytes_.capacity() - bytes_.size() > bytes_.size() / 8) bytes_.shrink_to_fit();
    // A power of two, so the mask can wrap the probe, and at least twice the count, so empty slots
    // remain to end a search: 100 records give 256 slots.
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(count_)) size *= 2;
    table_.assign(size, 0);
    const std::size_t mask = size - 1;
    // File order: the first line of a word takes its slot, later ones are
    // never reached.
    for (std::size_t at = 0; at < bytes_.size();) {
        const std::uint8_t* key = bytes_.data() + at + 1;
        const std::size_t len = bytes_[at];
        const std::size_t defLen = bytes_[at + 1 + len] | (bytes_[at + 2 + len] << 8);
        for (std::size_t s = Hash(key, len) & mask;; s = (s + 1) & mask) {
            if (table_[s] == 0) {
                // Offsets are stored plus one, since 0 marks an empty slot.
                table_[s] = static_cast<std::uint32_t>(at + 1);
                break;
            }
            const std::uint8_t* other = bytes_.data() + table_[s] - 1;
            if (other[0] == len && std::memcmp(other + 1, key, len) == 0) break;
        }
        at += 1 + len + 2 + defLen;
    }
}

// Matches exact bytes, case included. The view points into the store's buffer, so it must not
// outlive a Clear or a refill.
std::string_view DefinitionStore::Find(std::string_view word) const {
    if (table_.empty() || word.empty() || word.size() > 255) return {};
    const auto* key = reinterpret_cast<const std::uint8_t*>(word.data());
    const std::size_t mask = table_.size() - 1;
    for (std::size_t s = Hash(key, word.size()) & mask;; s = (s + 1) & mask) {
        if (table_[s] == 0) return {};
        const std::uint8_t* r = bytes_.data() + table_[s] - 1;
        if (r[0] == word.size() && std::memcmp(r + 1, key, word.size()) == 0) {
            const std::size_t len = r[0];
            const std::size_t defLen = r[1 + len] | (r[2 + len] << 8);
            return {reinterpret_cast<const char*>(r + 3 + len), defLen};
        }
    }
}

std::size_t DefinitionStore::MemoryBytes() const {
    return bytes_.capacity() + table_.capacity() * sizeof(std::uint32_t);
}

} // namespace quill
