// The grid model of one crossword: its layers, accessors, the floating
// block and the numbering pass. Free of any window code: the numbering
// pass says which cells changed, and whoever shows the grid draws them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

constexpr int MaxSide = 100;     // largest ColCount / RowCount
constexpr int MinSide = 3;       // smallest ColCount / RowCount
constexpr int MinCellSize = 15;  // cell side shown, in pixels
constexpr int MaxCellSize = 28;
constexpr int LayerSide = 101;   // indices 0..100
constexpr int RingSide = 103;    // indices -1..101

constexpr std::uint8_t Blank = 32;          // empty letter cell
constexpr std::uint16_t NoNumber = 0xFFFF;  // letter cell that starts no word

// Bits of the Marks layer; a cell may have both.
constexpr std::uint8_t MarkCircle = 1;
constexpr std::uint8_t MarkShade = 2;
constexpr std::uint8_t MarkBits = MarkCircle | MarkShade;

// Most letters a rebus cell holds.
constexpr int MaxRebus = 8;

// A byte layer indexed [x][y] with x, y in -1..101, stored column by column.
struct RingLayer {
    std::uint8_t cells[RingSide][RingSide] = {};
    std::uint8_t* operator[](int x) { return cells[x + 1] + 1; }
    const std::uint8_t* operator[](int x) const { return cells[x + 1] + 1; }
    void Clear();
};

// A 16-bit layer indexed [x][y] with x, y in 0..100.
using NumberLayer = std::uint16_t[LayerSide][LayerSide];

// The letters of rebus cells, indexed [x][y] with x, y in 0..100. A cell
// holds its letters NUL-padded, or none when it is no rebus; the grid's
// Letters layer holds the first letter, so that everything reading one
// letter a cell still sees a letter there.
struct RebusLayer {
    char cells[LayerSide][LayerSide][MaxRebus] = {};
    // Empty when the cell holds no rebus.
    std::string_view At(int x, int y) const;
    // Two letters or more make a rebus; fewer clear it. Longer text is cut
    // to MaxRebus.
    void Set(int x, int y, std::string_view letters);
    void Clear();
};

// Letters a rebus may hold: 2..MaxRebus of A-Z and 0-9, starting with a
// letter, so that its first stands in the cell as any letter does.
bool IsRebusText(std::string_view letters);

// Cells that changed and must be drawn again, x, y in -1..101 (the ring
// included). A set, not a rectangle: one edit may change cells at opposite
// corners (symmetric partners, renumbering) and nothing between them.
struct CellSet {
    bool cells[RingSide][RingSide] = {};  // [x + 1][y + 1]
    bool all = false;                      // every cell of the grid

    void Add(int x, int y) { cells[x + 1][y + 1] = true; }
    // The cell and its eight neighbours, cut to the ring.
    void AddAround(int x, int y);
    bool Has(int x, int y) const { return all || cells[x + 1][y + 1]; }
    bool Empty() const;
};

class Grid {
public:
    Grid();
    virtual ~Grid() = default;

    // Every blocked cell drawn black, also outside the shape (American
    // grids); kept in the file.
    bool BlackSquares = false;
    std::int32_t ColCount = 17;
    std::int32_t RowCount = 17;
    bool SelActive = false;
    bool SelFloating = false;
    bool SelDragging = false;
    std::int32_t DragDX = 0;
    std::int32_t DragDY = 0;
    std::int32_t SelX1 = 0;
    std::int32_t SelX2 = 0;
    std::int32_t SelY1 = 0;
    std::int32_t SelY2 = 0;

    RingLayer Letters;
    RingLayer FloatLetters;
    NumberLayer Numbers = {};
    NumberLayer FloatNumbers = {};
    RingLayer Outside;
    // 1 where the letter was entered by the user (a theme entry): the
    // Smart fill keeps it. Meaningful only on cells holding a letter.
    RingLayer Fixed;
    // The fixed marks of a floating block's cells; they go down with it.
    RingLayer FloatFixed;
    // Circled and shaded cells (MarkCircle, MarkShade); meaningful only on
    // letter cells. A floating block carries its own.
    RingLayer Marks;
    RingLayer FloatMarks;
    // Cells holding several letters; a floating block carries its own.
    RebusLayer Rebus;
    RebusLayer FloatRebus;

    std::uint16_t Get(int x, int y) const;
    void SetNumber(int x, int y, std::uint16_t v);
    std::uint8_t GetA(int x, int y) const;
    std::int16_t GetC(int x, int y) const;
    void CellFill(int x, int y);
    // The numbering pass: the outside marks and the numbers anew. With a
    // set, adds the cells whose number, outside mark, or letter as shown
    // (a floating block over them) changed since the last pass.
    void Number(CellSet* changed = nullptr);
    void SelDown();

    // Ordered bounds of the selection rectangle.
    int SelMinX() const { return SelX1 < SelX2 ? SelX1 : SelX2; }
    int SelMaxX() const { return SelX1 < SelX2 ? SelX2 : SelX1; }
    int SelMinY() const { return SelY1 < SelY2 ? SelY1 : SelY2; }
    int SelMaxY() const { return SelY1 < SelY2 ? SelY2 : SelY1; }
    bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < ColCount && y < RowCount; }
    bool InSelection(int x, int y) const {
        return x >= SelMinX() && x <= SelMaxX() && y >= SelMinY() && y <= SelMaxY();
    }

    // True when (x, y) holds a letter the user fixed, as the grid shows it.
    bool IsFixed(int x, int y) const
    {
        if (!InGrid(x, y))
            return false;
        const std::uint8_t a = GetA(x, y);
        return (Floats(x, y) ? FloatFixed[x][y] : Fixed[x][y]) != 0 && a != 0 && a != Blank;
    }

    // The marks of a letter cell as the grid shows it; 0 on blocked cells.
    std::uint8_t GetMarks(int x, int y) const
    {
        if (!InGrid(x, y) || GetA(x, y) == 0)
            return 0;
        return (Floats(x, y) ? FloatMarks[x][y] : Marks[x][y]) & MarkBits;
    }
    // The rebus of a cell as the grid shows it: empty unless it holds one
    // whose first letter is still the cell's letter (an edit that wrote one
    // letter over it ends it).
    std::string_view GetRebus(int x, int y) const;
    // What the cell holds as text: its rebus, its letter, or nothing for a
    // blocked or empty cell.
    std::string CellText(int x, int y) const;
    // Writes a letter cell's text into the base layers (floating block or
    // not, as the grid shows it): one letter, or a rebus of 2..MaxRebus.
    void SetCellText(int x, int y, std::string_view text);

    // Sets a letter cell's marks where the grid shows it (floating or not).
    void SetMarks(int x, int y, std::uint8_t marks)
    {
        if (InGrid(x, y) && GetA(x, y) != 0)
            (Floats(x, y) ? FloatMarks : Marks)[x][y] = marks & MarkBits;
    }

    // Blocks the whole grid: letters (ring included), fixed marks, cell
    // marks, rebus letters and numbers to 0.
    void ClearLayers();

private:
    bool Floats(int x, int y) const { return SelFloating && InSelection(x, y); }
};

// Turns a mark (MarkCircle or MarkShade) on over the letter cells of the
// rectangle (corners in either order), or off when every one has it
// already. False when the rectangle holds no letter cell.
bool ToggleMark(Grid& g, int x1, int y1, int x2, int y2, std::uint8_t mark);

} // namespace quill
