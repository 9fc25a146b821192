/*
 * Runs a word-search puzzle on the shell: it builds the word-list and grid labels, lays them out
 * from the puzzle record, and lets the player mark a straight run of letters with keys or a mouse
 * drag and check it against the word list. All painting goes through the cursor: a cell is painted
 * by moving the cursor to it (setCursor) and calling changecbg or changecfg with paintbg or
 * paintfg set, and changecfg also writes the colour into recorded, which mirrors the grid's letter
 * colours for cursor repainting and saving. A selection starts at startword, which sets path cell
 * 1 and marking. It grows through maybemove (keys) or dragging (mouse), with pathrow, pathcol and
 * selletters kept in step, and ends in checkword, which paints it, marks any matching word and
 * resets the selection state. The aids F5 to F9 and the word locator reuse the same marking path,
 * with revealflag switching on the refreshes and pauses that animate it.
 */
#include "games/wendle/wendle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/keys.h"
#include "platform/text.h"

namespace wendle {

using plat::rounded;

namespace {

// Control-array name of a grid row, zero-padded to two digits: row 7 gives "p07". buildControls
// registers the rows under these names.
std::string rowName(int r) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "p%02d", r);
    return buf;
}

// Returns -1, 0 or 1 with no branches.
int sign(int v) { return (v > 0) - (v < 0); }

// The direction code in which (r1, c1) lies from (r0, c0); 0 for the same cell.
int directionOf(int r0, int c0, int r1, int c1) {
    // Indexed by the signs of the row and column differences, shifted to 0..2. A target one row up
    // and one column right gives sign -1 and +1, so code[0][2] = 1. Only the signs count, so a
    // cell two rows down and one column left also gets 5.
    static constexpr int code[3][3] = {
        // column -, 0, +
        {3, 2, 1},  // row -
        {4, 0, 8},  // row 0
        {5, 6, 7},  // row +
    };
    return code[sign(r1 - r0) + 1][sign(c1 - c0) + 1];
}

// A colour field of a save: its leading number, kept in range.
plat::Colour colourField(std::string_view s) {
    // The text's number is clamped to the 32-bit range before the cast, so a huge or garbled field
    // cannot overflow the conversion.
    double v = rounded(plat::val(s));
    v = std::clamp(v, -2147483648.0, 2147483647.0);
    return static_cast<plat::Colour>(v);
}

}  // namespace

// ---------------------------------------------------------------- controls

Wendle::Wendle(plat::Platform& p) : Wendle(p, texts()) {}

// buildControls must run before wireHandlers, because the handlers dereference the row pointers in
// p_ that buildControls fills.
Wendle::Wendle(plat::Platform& p, shell::GameParams params)
    : Shell(p, std::move(params)),
      W(labels("W")),
      tit(addLabel("tit")),
      Shape1(addShape("Shape1")),
      Shape2(addShape("Shape2")),
      Shape3(addShape("Shape3")),
      Shape4(addShape("Shape4")) {
    buildControls();
    wireHandlers();
}

void Wendle::buildControls() {
    BackColor = kNavy;

    tit.BackColor = kBlack;
    tit.ForeColor = 0x0080FF;
    tit.FontName = "Arial";
    tit.FontBold = tit.FontItalic = true;
    tit.FontSize = 18;
    tit.Alignment = plat::align::Center;
    tit.Height = 555;

    // Common setup for the four background panels. Shape3 then gets a white border of width 2 and
    // becomes the frame that parkAndPanels fits around the grid.
    auto panel = [](plat::Shape& s, plat::Colour fill) {
        s.FillStyle = 0;
        s.FillColor = fill;
        s.BorderStyle = 0;
    };
    panel(Shape4, kBlack);
    panel(Shape1, kNavy);
    panel(Shape2, 0x0000C0);
    panel(Shape3, kNavy);
    Shape3.BorderStyle = 1;
    Shape3.BorderColor = kWhite;
    Shape3.BorderWidth = 2;

    auto letterLabel = [](plat::Label& l, plat::Colour fore) {
        l.BackColor = kNavy;
        l.ForeColor = fore;
        l.FontName = "Courier New";
        l.FontBold = true;
        l.FontSize = 15.75f;
        l.Alignment = plat::align::Center;
    };
    // Every possible word label is created here, all at the left edge. layOutList later captions
    // the used labels and parks the rest off screen.
    for (int k = 1; k <= kMaxWords; ++k) {
        plat::Label& w = addLabel("W", k);
        letterLabel(w, kGreen);
        w.Left = 0;
        w.Width = 4200;
        w.Height = 290;
    }
    // One label array per grid row, each holding every possible column, all parked until
    // layOutGrid places them. p_ keeps a pointer to each row's array so that a cell can be reached
    // by its row number.
    for (int r = 1; r <= kMaxRows; ++r) {
        std::string name = rowName(r);
        for (int c = 1; c <= kMaxCols; ++c) {
            plat::Label& l = addLabel(name, c);
            letterLabel(l, kWhite);
            l.Left = plat::kParked;
        }
        p_[static_cast<std::size_t>(r)] = &labels(name);
    }
}

// Array events report only the label index, which is the column. Each row's lambda therefore
// captures its row number, so the handlers receive full grid coordinates.
void Wendle::wireHandlers() {
    for (int r = 1; r <= kMaxRows; ++r) {
        auto& a = *p_[static_cast<std::size_t>(r)];
        a.MouseDown = [this, r](int i, int button, int shift, float x, float y) {
            p_MouseDown(r, i, button, shift, x, y);
        };
        a.DragOver = [this, r](int i, plat::Control& src, float x, float y, int state) {
            p_DragOver(r, i, src, x, y, state);
        };
        a.DragDrop = [this, r](int i, plat::Control& src, float x, float y) { p_DragDrop(r, i, src, x, y); };
    }
    W.Click = [this](int i) { W_Click(i); };
}

// ---------------------------------------------------------------- layout

void Wendle::mode8Values() {
    // Layout minimums for this display mode. The title is centred vertically in the top 7.4% of
    // maxy, the band that layOutList also keeps above the word list.
    minspacing = 248;
    minpitch = 230;
    wordwidth = 3300;
    mingridtop = 100;
    listwidth = 6700;
    titletop = static_cast<int>(rounded((maxy * 0.074 - tit.Height) / 2));
    lettersize = 14;
    tit.Left = 0;
    for (auto& [k, w] : W.items()) {
        w->Width = static_cast<float>(wordwidth);
        w->FontSize = lettersize;
    }
    for (int r = 1; r <= kMaxRows; ++r)
        for (auto& [c, l] : p_[static_cast<std::size_t>(r)]->items()) l->FontSize = lettersize;
}

void Wendle::mode1Values() {
    dm14 = 11;
    // maxy shrinks before titletop is computed, so the title band and every later layout step use
    // the reduced height.
    maxy = static_cast<std::int16_t>(maxy - 210);
    minspacing = 325;
    minpitch = 290;
    wordwidth = 0;  // the word labels keep their designed width
    mingridtop = 200;
    listwidth = 8500;
    titletop = static_cast<int>(rounded((maxy * 0.074 - tit.Height) / 2));
    lettersize = 0;
}

void Wendle::getpuzzle() {
    readpuz();
    // Only the first kRecordLength characters of the file are parsed. readRecord rejects records
    // with no columns, no words or a start cell off the grid.
    std::optional<Record> r = readRecord(plat::left(filedata, kRecordLength));
    if (!r) {
        // A record the game cannot play ends like a missing puzzle.
        exityax();
        return;
    }
    rec = std::move(*r);
    ncols = rec.cols;
    nrows = rec.rows;
    nwords = rec.words;

    tit.Caption = rec.title + " (" + std::to_string(nwords) + ")";
    tit.Top = static_cast<float>(titletop);
    tit.Left = 0;

    // The saved payload is read only when a save exists; the && means readsaved is skipped
    // otherwise.
    bool restoring = saved == 1 && readsaved();

    layOutList();
    layOutGrid();
    // recorded is reset to white after the labels are placed and before restore. restore must come
    // after both, because it overwrites label colours and recorded alike.
    for (int row = 1; row <= nrows; ++row)
        for (int c = 1; c <= ncols; ++c) recorded[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = kWhite;
    if (restoring) restore();
    parkAndPanels();

    // The cursor starts in the middle (a one-row or one-column grid in its only line).
    currow = std::max(1, static_cast<int>(rounded(static_cast<float>(nrows) / 2.0f)));
    curcol = std::max(1, static_cast<int>(rounded(static_cast<float>(ncols) / 2.0f)));
    cursorcolor();
}

void Wendle::layOutList() {
    // Words beyond nwords are parked. Division by nwords below is safe, because readRecord returns
    // no record with zero words.
    for (int k = 1; k <= kMaxWords; ++k) {
        if (k <= nwords)
            W(k).Caption = rec.listed[static_cast<std::size_t>(k)];
        else
            W(k).Left = plat::kParked;
    }
    listtop = static_cast<int>(rounded(maxy * 0.074));
    // Up to 30 words fit in one column. With more, the first (n + 1) / 2 words fill column one and
    // the rest start again at the top of a second column at W(1).Width. For 45 words, firstcol is
    // 23 and word 24 sits at listtop in column two.
    if (nwords <= 30) {
        firstcol = nwords;
        spacing = std::max(static_cast<int>(rounded(maxy * 0.92 / nwords)), minspacing);
        for (int k = 1; k <= nwords; ++k) W(k).Top = static_cast<float>((k - 1) * spacing + listtop);
    } else {
        firstcol = (nwords + 1) / 2;
        spacing = std::max(static_cast<int>(rounded(maxy * 0.92 / firstcol)), minspacing);
        for (int k = 1; k <= nwords; ++k) {
            if (k <= firstcol) {
                W(k).Top = static_cast<float>((k - 1) * spacing + listtop);
                W(k).Left = 0;
            } else {
                W(k).Top = static_cast<float>((k - firstcol - 1) * spacing + listtop);
                W(k).Left = W(1).Width;
            }
        }
    }
}

void Wendle::layOutGrid() {
    gridtop = std::max(static_cast<int>(rounded(maxy * 0.013)), mingridtop);
    if (dmode == 1 && nrows >= 35) gridtop = static_cast<int>(rounded(static_cast<float>(gridtop) / 2.0f));

    // A row's height comes from 97% of maxy, and a cell is 0.827 of that wide. When the grid plus
    // the list would be wider than maxx, the pitch is derived from the width instead. For example,
    // with maxy 9000, 18 rows, 20 columns, listwidth 6700 and maxx 12000: 8730 / 18 = 485, but 485
    // × 0.827 × 20 + 6700 ≈ 14722 > 12000, so the pitch becomes 5300 / 20 / 0.827 ≈ 320, still
    // above minpitch 230.
    pitch = static_cast<int>(rounded(maxy * 0.97 / nrows));
    if (pitch * 0.827 * ncols + listwidth > maxx) {
        float q = static_cast<float>(maxx - listwidth) / static_cast<float>(ncols);
        pitch = static_cast<int>(rounded(q / 0.827));
    }
    pitch = std::max(pitch, minpitch);

    tit.Width = static_cast<float>(listwidth);
    // The width left over beside the list after the grid is placed; half of it goes on each side,
    // which centres the grid in the space right of the list.
    int rest = (maxx - listwidth) - static_cast<int>(rounded(pitch * 0.827 * ncols));
    gridleft = static_cast<int>(rounded(static_cast<float>(rest) / 2.0f + static_cast<float>(listwidth)));
    cellwidth = static_cast<float>(pitch * 0.827);

    // All kMaxRows rows of each used column are placed, not just nrows. parkAndPanels parks only
    // rows from max(14, nrows + 1), so the rows below a small grid stay on screen with empty
    // captions, and inGrid keeps mouse presses off them.
    for (int c = 1; c <= ncols; ++c) {
        for (int r = 1; r <= kMaxRows; ++r) {
            plat::Label& l = cell(r, c);
            l.Top = static_cast<float>((r - 1) * pitch + gridtop);
            l.Left = static_cast<float>(pitch * 0.827 * (c - 1) + gridleft);
            l.Width = cellwidth;
            l.Height = static_cast<float>(pitch);
            l.Caption = letterAt(r, c);
        }
    }
}

void Wendle::parkAndPanels() {
    for (int c = ncols + 1; c <= kMaxCols; ++c)
        for (int r = 1; r <= kMaxRows; ++r) cell(r, c).Left = plat::kParked;
    for (int r = std::max(14, nrows + 1); r <= kMaxRows; ++r)
        for (int c = 1; c <= kMaxCols; ++c) cell(r, c).Left = plat::kParked;

    // The panels are sized from cell(1, 1) as placed by layOutGrid, so this must run after
    // layOutGrid. The Shape3 frame starts 0.2 of a cell left of the grid and ends 0.4 of a cell
    // past its right edge.
    const plat::Label& first = cell(1, 1);
    Shape1.Top = W(1).Top - tit.Top;
    Shape1.Left = 0;
    Shape1.Width = tit.Width;
    Shape1.Height = maxy;
    Shape1.ZOrder(1);

    float w = first.Width, h = first.Height;
    Shape3.Top = first.Top - 30;
    Shape3.Left = first.Left - 0.2f * w;
    Shape3.Width = static_cast<float>(ncols) * w + 0.6f * w;
    Shape3.Height = static_cast<float>(nrows) * h + 0.2f * h;
    Shape3.ZOrder(1);

    Shape2.Top = 0;
    Shape2.Left = tit.Width;
    Shape2.Width = maxx - tit.Width;
    Shape2.Height = maxy;
    Shape2.ZOrder(1);

    Shape4.Top = 0;
    Shape4.Left = 0;
    Shape4.Width = tit.Width;
    Shape4.Height = W(1).Top - tit.Top;
    Shape4.ZOrder(1);
}

// ---------------------------------------------------------------- save and restore

std::string Wendle::savePayload() {
    // Eight characters per word colour for every word label, then eight per cell, column by
    // column, each column covering every row. restore reads this same layout at fixed offsets, so
    // field widths and loop order must stay in step with it.
    std::string s;
    s.reserve(kPayloadLength);
    for (int k = 1; k <= kMaxWords; ++k) s += plat::padLeft(std::to_string(W(k).ForeColor), 8);
    for (int c = 1; c <= kMaxCols; ++c) {
        for (int r = 1; r <= kMaxRows; ++r) {
            // A found letter that F5 shows in its own colour is still found.
            bool found = cell(r, c).ForeColor == kRed ||
                         (inGrid(r, c) && recorded[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == kRed);
            // Each cell is saved as one of two fixed eight-character fields, found or not found,
            // which restore reads back as a colour number.
            s += found ? "   255  " : "16777215";
        }
    }
    return s;
}

void Wendle::restore() {
    // Only the first nwords word colours are read. Cell colours are restored on every label, but
    // recorded is written only inside the grid.
    for (int k = 1; k <= nwords; ++k) W(k).ForeColor = colourField(plat::mid(payload, 8L * (k - 1) + 1, 8));
    for (int c = 1; c <= kMaxCols; ++c) {
        for (int r = 1; r <= kMaxRows; ++r) {
            plat::Colour v = colourField(plat::mid(payload, 481L + 288L * (c - 1) + 8L * (r - 1), 8));
            cell(r, c).ForeColor = v;
            if (inGrid(r, c)) recorded[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
        }
    }
}

// ---------------------------------------------------------------- keys and cursor

bool Wendle::gameKeys(int key, int shift) {
    namespace k = plat::key;
    // Unshifted keys move the cursor or start and stop marking; Ctrl keys jump. A true return
    // tells the caller the key was taken.
    if (shift == 0) {
        switch (key) {
            case k::Left: moveleft(); return true;
            case k::Right: moveright(); return true;
            case k::Up: moveup(); return true;
            case k::Down: movedown(); return true;
            case k::Home: moveleftup(); return true;
            case k::End: moveleftdown(); return true;
            case k::PageUp: moverightup(); return true;
            case k::PageDown: moverightdown(); return true;
            case k::Return: startword(); return true;
            default: return false;
        }
    }
    if (shift == k::CtrlMask) {
        switch (key) {
            // Each Ctrl jump goes through jump, which refuses while a selection is being marked,
            // so a selection can never skip cells.
            case k::Left: jump(currow, 1); return true;
            case k::Right: jump(currow, ncols); return true;
            case k::Up: jump(1, curcol); return true;
            case k::Down: jump(nrows, curcol); return true;
            case k::Home: jump(1, 1); return true;
            case k::End: jump(nrows, ncols); return true;
            default: return false;
        }
    }
    return false;
}

// Takes only letter keys. The key is stored and placeletter acts on it only while F5 is waiting
// for a letter (lettermode 1); otherwise placeletter just clears the note.
bool Wendle::lateKeys(int key, int) {
    if (key < plat::key::A || key > plat::key::A + 25) return false;
    typedkey = key;
    placeletter();
    return true;
}

void Wendle::jump(int row, int col) {
    if (marking == 1) return;
    cancelcursorcolor();
    setCursor(row, col);
    cursorcolor();
}

// The base moves stop at the grid's edges with no wrap. A step that stays inside the grid is still
// subject to maybemove, which may refuse it during marking.
void Wendle::moveright() {
    if (curcol == ncols) return;
    targrow = currow;
    targcol = curcol + 1;
    maybemove();
}

void Wendle::moveleft() {
    if (curcol == 1) return;
    targrow = currow;
    targcol = curcol - 1;
    maybemove();
}

void Wendle::movedown() {
    if (currow == nrows) return;
    targrow = currow + 1;
    targcol = curcol;
    maybemove();
}

void Wendle::moveup() {
    if (currow == 1) return;
    targrow = currow - 1;
    targcol = curcol;
    maybemove();
}

void Wendle::moveleftup() {
    if (currow == 1 || curcol == 1) return;
    targrow = currow - 1;
    targcol = curcol - 1;
    maybemove();
}

void Wendle::moveleftdown() {
    if (currow == nrows || curcol == 1) return;
    targrow = currow + 1;
    targcol = curcol - 1;
    maybemove();
}

void Wendle::moverightup() {
    if (currow == 1 || curcol == ncols) return;
    targrow = currow - 1;
    targcol = curcol + 1;
    maybemove();
}

void Wendle::moverightdown() {
    if (currow == nrows || curcol == ncols) return;
    targrow = currow + 1;
    targcol = curcol + 1;
    maybemove();
}

// While marking, the cursor cell only turns blue, and its letter colour stays. Otherwise the
// background turns white and the letter is painted from recorded: a white letter shows navy, so it
// stays readable on white, and a red one stays red.
void Wendle::cursorcolor() {
    if (marking == 1) {
        paintbg = kBlue;
        changecbg();
        return;
    }
    paintbg = kWhite;
    changecbg();
    plat::Colour rc = (currow >= 0 && currow <= kMaxRows && curcol >= 0 && curcol <= kMaxCols)
                          ? recorded[static_cast<std::size_t>(currow)][static_cast<std::size_t>(curcol)]
                          : kWhite;
    if (rc == kWhite)
        paintfg = kNavy;
    else if (rc == kRed)
        paintfg = kRed;
    changecfg();
}

// During marking, only the background goes back to navy, and only when selrow is set.
// cursorToTarget clears selrow first, so during a keyboard selection each cell left behind keeps
// its blue highlight and forms the visible trail.
void Wendle::cancelcursorcolor() {
    if (marking == 1) {
        if (selrow > 0) {
            paintbg = kNavy;
            changecbg();
        }
        return;
    }
    paintbg = kNavy;
    changecbg();
    plat::Colour rc = (currow >= 0 && currow <= kMaxRows && curcol >= 0 && curcol <= kMaxCols)
                          ? recorded[static_cast<std::size_t>(currow)][static_cast<std::size_t>(curcol)]
                          : kWhite;
    // A navy letter, which is how the cursor shows a white one, goes back to white; any other
    // recorded colour is restored as it is.
    paintfg = rc == kNavy ? kWhite : rc;
    changecfg();
}

// ---------------------------------------------------------------- painting

void Wendle::changecbg() {
    // Rows outside the label arrays and columns an array lacks are skipped. During a reveal, the
    // label is refreshed so that each animated step appears before the following pause.
    if (currow < 1 || currow > kMaxRows) return;
    auto& row = *p_[static_cast<std::size_t>(currow)];
    if (!row.has(curcol)) return;
    plat::Label& l = row(curcol);
    l.BackColor = paintbg;
    if (revealflag == 1) l.Refresh();
}

void Wendle::changecfg() {
    if (currow >= 1 && currow <= kMaxRows) {
        auto& row = *p_[static_cast<std::size_t>(currow)];
        if (row.has(curcol)) row(curcol).ForeColor = paintfg;
    }
    // recorded is written here even when no label exists, so it always mirrors the last foreground
    // painted at the cursor.
    if (currow >= 0 && currow <= kMaxRows && curcol >= 0 && curcol <= kMaxCols)
        recorded[static_cast<std::size_t>(currow)][static_cast<std::size_t>(curcol)] = paintfg;
}

std::string Wendle::letterAt(int r, int c) const {
    if (r < 1 || r > kMaxRows || c < 1) return {};
    return plat::mid(rec.gridrow[static_cast<std::size_t>(r)], c, 1);
}

// ---------------------------------------------------------------- marking

void Wendle::closePanels() {
    // The menu stays open once the puzzle is complete.
    if (noteshown == 1) clearnote();
    if (menushown == 1 && puzcomplete == 0) clearmenu();
}

// A second Enter ends the selection and checks it. Otherwise cancelcursorcolor runs before marking
// is set, so the cell's letter colour is restored through the not-marking branch; cursorcolor then
// paints it blue as the selection's first cell.
void Wendle::startword() {
    if (marking == 1) {
        checkword();
        return;
    }
    pathrow[1] = currow;
    pathcol[1] = curcol;
    selrow = currow;
    selcol = curcol;
    cancelcursorcolor();
    marking = 1;
    cursorcolor();
    selletters = letterAt(currow, curcol);
    dircode = 0;
}

// The first step fixes the direction, and every later step must go the same way from the last path
// cell. For example, from (5,5) a step to (5,6) fixes direction 8; a step from there to (6,6) is
// direction 6 and is refused, and the cursor stays. A right click while marking also arrives here
// as a target.
void Wendle::maybemove() {
    closePanels();
    if (marking == 1) {
        // A line drawn by a drag already has its direction: a step continues
        // it, so that the path and the letters keep to the same cells.
        if (dircode == 0 && selletters.size() > 1)
            dircode = directionOf(pathrow[1], pathcol[1], pathrow[2], pathcol[2]);
        if (dircode == 0) {
            // A step onto the start cell itself has no direction: refused.
            int d = directionOf(pathrow[1], pathcol[1], targrow, targcol);
            if (d == 0) return;
            pathrow[2] = targrow;
            pathcol[2] = targcol;
            selletters += letterAt(targrow, targcol);
            dircode = d;
        } else {
            auto n = static_cast<int>(selletters.size());
            // The path is full: no longer selection can be a word.
            if (n < 1 || n >= pathmax) return;
            auto i = static_cast<std::size_t>(n);
            if (directionOf(pathrow[i], pathcol[i], targrow, targcol) != dircode) return;
            addToPath(targrow, targcol);
        }
    }
    cursorToTarget();
}

// The next free path entry is one past the letter count, so path and letters stay in step only
// while every cell adds exactly one letter.
void Wendle::addToPath(int r, int c) {
    const std::size_t i = selletters.size() + 1;
    pathrow[i] = r;
    pathcol[i] = c;
    selletters += letterAt(r, c);
}

// selrow is cleared before cancelcursorcolor so that the cell being left keeps its blue highlight.
// With selrow at 0, a drag in progress also stops drawing in p_DragOver.
void Wendle::cursorToTarget() {
    selrow = 0;
    cancelcursorcolor();
    setCursor(targrow, targcol);
    cursorcolor();
}

// marking is cleared first, so the cursorcolor at the end paints an ordinary cursor. If words 4
// and 9 both equal the selection and 9 is already found, word 4 is taken. If both are found, word
// 9 is taken and its letters are repainted red.
void Wendle::checkword() {
    closePanels();
    marking = 0;

    // The last equal word still unfound; the last equal word when all are found.
    int found = 0, lastEqual = 0;
    for (int k = 1; k <= nwords; ++k) {
        if (rec.letters[static_cast<std::size_t>(k)] != selletters) continue;
        lastEqual = k;
        if (unfound(k)) found = k;
    }
    if (found == 0) found = lastEqual;

    // The path may hold fewer cells than selletters, because dragging keeps every letter of a long
    // line, so painting stops at pathmax.
    int len = std::min(static_cast<int>(selletters.size()), pathmax);
    paintbg = kNavy;
    for (int i = 1; i <= len; ++i) {
        setCursor(pathrow[static_cast<std::size_t>(i)], pathcol[static_cast<std::size_t>(i)]);
        changecbg();
    }
    // The drag's end cell can lie off the path, for instance when the line was not straight, so it
    // is un-highlighted separately.
    if (endrow >= 0 && endrow <= kMaxRows && endcol >= 0 && endcol <= kMaxCols) {
        lineflag[static_cast<std::size_t>(endrow)][static_cast<std::size_t>(endcol)] = 0;
        setCursor(endrow, endcol);
        changecbg();
    }
    // Whatever else a selection lit (a line longer than the path, keys and
    // mouse mixed) goes back to navy too: no highlight outlives its selection.
    for (int r = 1; r <= nrows; ++r) {
        for (int c = 1; c <= ncols; ++c) {
            if (cell(r, c).BackColor != kBlue) continue;
            setCursor(r, c);
            changecbg();
        }
    }

    // A match greys the word label and paints the path's letters red through changecfg, which also
    // records them as found.
    if (found > 0) {
        W(found).ForeColor = kGray;
        paintfg = kRed;
        for (int i = 1; i <= len; ++i) {
            setCursor(pathrow[static_cast<std::size_t>(i)], pathcol[static_cast<std::size_t>(i)]);
            changecfg();
        }
    }

    // The cursor returns to the selection's start. Only after clearMarking, F5's shown letter is
    // dropped and the cursor repainted, and then the completion check runs.
    if (inGrid(pathrow[1], pathcol[1])) setCursor(pathrow[1], pathcol[1]);
    clearMarking();
    if (lettermode != 0) f5off();
    cursorcolor();
    checkcomplete();
}

void Wendle::clearMarking() {
    endrow = endcol = 0;
    selrow = selcol = 0;
    pathrow.fill(0);
    pathcol.fill(0);
    for (auto& row : lineflag) row.fill(0);
}

// The puzzle counts as complete only when no word label is green. Every letter still recorded
// white then turns black, found letters keep their red, and the cursor goes back where it was
// before completed runs.
void Wendle::checkcomplete() {
    puzcomplete = 1;
    for (int k = 1; k <= nwords; ++k)
        if (unfound(k)) puzcomplete = 0;
    if (puzcomplete == 0) return;

    cancelcursorcolor();
    int r0 = currow, c0 = curcol;
    paintfg = kBlack;
    for (int r = 1; r <= nrows; ++r) {
        for (int c = 1; c <= ncols; ++c) {
            if (recorded[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != kWhite) continue;
            setCursor(r, c);
            changecfg();
        }
    }
    setCursor(r0, c0);
    completed();
}

// Ends an open selection or a drawn line without checking it: blue cells go back to navy and all
// selection state is reset. With nothing marked and no line flag set, it does nothing.
void Wendle::dropSelection() {
    bool lit = marking == 1;
    for (int r = 1; r <= nrows && !lit; ++r)
        for (int c = 1; c <= ncols && !lit; ++c) lit = lineflag[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != 0;
    if (!lit) return;
    int r0 = currow, c0 = curcol;
    paintbg = kNavy;
    for (int r = 1; r <= nrows; ++r) {
        for (int c = 1; c <= ncols; ++c) {
            if (cell(r, c).BackColor != kBlue) continue;
            setCursor(r, c);
            changecbg();
        }
    }
    setCursor(r0, c0);
    marking = 0;
    dircode = 0;
    selletters.clear();
    clearMarking();
}

// A word is unfound exactly while its label is green; checkword turns a found word grey, and saves
// keep that colour.
bool Wendle::unfound(int k) const { return W(k).ForeColor == kGreen; }

// ---------------------------------------------------------------- the mouse

void Wendle::p_MouseDown(int row, int index, int button, int, float, float) {
    // The empty cells under a grid of fewer than 13 rows are no letters.
    if (!inGrid(row, index)) return;
    // A right click moves the cursor as a key step would, so while marking it must pass
    // maybemove's direction rule.
    if (button == 2) {
        targrow = row;
        targcol = index;
        maybemove();
        return;
    }
    // selrow is still set while a keyboard selection has not left its start cell, so a press is
    // then ignored. After a key step has cleared it, the press reaches startword, which, with
    // marking still on, checks that selection instead of starting a new one.
    if (selrow != 0) return;
    cancelcursorcolor();
    selrow = row;
    selcol = index;
    beginDrag(cell(row, index));
    setCursor(row, index);
    startword();
}

void Wendle::p_DragOver(int row, int index, plat::Control&, float, float, int) {
    // Only a drag that holds an open selection from its press draws a line:
    // a press that ended a keyboard selection, or a key step during the drag,
    // leaves nothing to draw from.
    if (!inGrid(row, index) || marking == 0 || selrow == 0) return;
    setCursor(row, index);
    dragging();
}

// Dropping on a grid cell ends the drag selection and checks it.
void Wendle::p_DragDrop(int row, int index, plat::Control&, float, float) {
    if (!inGrid(row, index) || marking == 0) return;
    setCursor(row, index);
    checkword();
}

// Every drag-over redraws the whole line. Cells flagged by the previous line are un-highlighted,
// which works because selrow is set while dragging. Then the start and the current cell are
// flagged. For a start of (3,3) and an end of (6,6), dr = dc = 1 and cells = 4. An end such as
// (5,4), which is on none of the eight lines, leaves cells = 1: only the start letter is taken,
// though the end cell is still flagged and lit.
void Wendle::dragging() {
    closePanels();
    endrow = currow;
    endcol = curcol;

    // Take the previous line down.
    for (int r = 1; r <= nrows; ++r) {
        for (int c = 1; c <= ncols; ++c) {
            auto& flag = lineflag[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (flag != 1) continue;
            setCursor(r, c);
            cancelcursorcolor();
            flag = 0;
        }
    }
    auto flagAt = [this](int r, int c) -> int& {
        return lineflag[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    if (!inGrid(selrow, selcol) || !inGrid(endrow, endcol)) return;
    flagAt(endrow, endcol) = 1;
    flagAt(selrow, selcol) = 1;

    // The line from the selection start to the end cell, start first: on one
    // of the eight lines through the start, or the start alone.
    const int r0 = selrow, c0 = selcol, r1 = endrow, c1 = endcol;
    const int dr = sign(r1 - r0), dc = sign(c1 - c0);
    int cells = 1;
    if (r1 == r0 || c1 == c0 || std::abs(r1 - r0) == std::abs(c1 - c0))
        cells = std::max(std::abs(r1 - r0), std::abs(c1 - c0)) + 1;
    for (int k = 0; k < cells; ++k) flagAt(r0 + k * dr, c0 + k * dc) = 1;

    // The path holds what fits; a longer line keeps all its letters, so that
    // it matches no word.
    pathrow.fill(0);
    pathcol.fill(0);
    const int len = std::min(cells, pathmax);
    for (int k = 0; k < len; ++k) {
        pathrow[static_cast<std::size_t>(k + 1)] = r0 + k * dr;
        pathcol[static_cast<std::size_t>(k + 1)] = c0 + k * dc;
    }

    // In normal play all flagged cells light at once. In a reveal they light one by one along the
    // line instead, with optional pauses, and changecbg refreshes each cell.
    if (revealflag != 1) {
        for (int r = 1; r <= nrows; ++r) {
            for (int c = 1; c <= ncols; ++c) {
                if (flagAt(r, c) != 1) continue;
                setCursor(r, c);
                cursorcolor();
            }
        }
    }

    selletters.clear();
    for (int k = 0; k < cells; ++k) {
        const int r = r0 + k * dr, c = c0 + k * dc;
        selletters += letterAt(r, c);
        if (revealflag == 1) {
            setCursor(r, c);
            cursorcolor();
            if (dragpause > 0) pause(dragpause);
        }
    }
    if (revealflag == 1) pause(1.0);
    // The cursor is left on the drag's current cell, which checkword and the next drag-over work
    // from.
    setCursor(endrow, endcol);
}

// ---------------------------------------------------------------- word locator

void Wendle::doword() {
    // This locator builds no path. It sets the selection start to the word's start cell and moves
    // the cursor to the last cell of a direction that spells the word; revealWord's dragging then
    // draws the line from selrow to the cursor.
    if (noteshown == 1) clearnote();
    cancelcursorcolor();
    if (wordindex < 1 || wordindex > nwords) return;

    const auto k = static_cast<std::size_t>(wordindex);
    const int r = rec.startrow[k], c = rec.startcol[k];
    const std::string& word = rec.letters[k];
    const int L = static_cast<int>(word.size());
    setCursor(r, c);
    selrow = r;
    selcol = c;
    selletters.clear();
    dircode = 0;

    std::array<bool, 9> cand;
    cand.fill(true);
    // Directions that would leave the grid are dropped before reading. A 5-letter word starting in
    // row 3 cannot run upward (directions 1 to 3), since 3 < 5.
    if (r < L) cand[1] = cand[2] = cand[3] = false;
    if (r > nrows - L + 1) cand[5] = cand[6] = cand[7] = false;
    if (c < L) cand[3] = cand[4] = cand[5] = false;
    if (c > ncols - L + 1) cand[7] = cand[8] = cand[1] = false;
    for (int d = 1; d <= 8 && L > 0; ++d) {
        if (!cand[static_cast<std::size_t>(d)]) continue;
        std::string read;
        // Each match moves the cursor, so the last matching direction wins. With no match, the
        // cursor stays on the start cell and only that letter is drawn and checked.
        for (int i = 0; i < L; ++i) read += letterAt(r + i * kRowStep[d], c + i * kColStep[d]);
        if (read == word)
            setCursor(r + (L - 1) * kRowStep[d], c + (L - 1) * kColStep[d]);
        else
            cand[static_cast<std::size_t>(d)] = false;
    }
    // marking must be on for the following dragging and checkword to act.
    marking = 1;
}

void Wendle::revealWord() {
    doword();
    dragging();
    checkword();
}

// ---------------------------------------------------------------- aids

void Wendle::f5() {
    // lettermode 1 means F5 is waiting for a letter; a value above 1 is the key code of the letter
    // currently shown.
    openingSteps();
    // A letter still shown goes back first, so that no cell keeps its colour.
    if (lettermode > 1) restoreShownLetter(lettermode);
    lettermode = 1;
    showNote(kLetterNote);
}

void Wendle::placeletter() {
    if (helpshown == 1) closeHelp();
    clearnote();
    if (lettermode != 1) return;
    lettermode = typedkey;
    // A letter that matches turns cyan when white and dark cyan when red, so that f5off can tell
    // the two apart and restore them.
    const std::string ch(1, static_cast<char>(typedkey));
    for (int r = 1; r <= nrows; ++r) {
        for (int c = 1; c <= ncols; ++c) {
            plat::Label& l = cell(r, c);
            if (l.Caption != ch) continue;
            if (l.ForeColor == kWhite)
                l.ForeColor = kCyan;
            else if (l.ForeColor == kRed)
                l.ForeColor = kDarkCyan;
        }
    }
}

void Wendle::f5off() {
    if (helpshown == 1) closeHelp();
    clearnote();
    int code = lettermode;
    lettermode = 0;
    restoreShownLetter(code);
}

void Wendle::restoreShownLetter(int code) {
    // Anything other than a letter's key code, such as 0 or 1, means no letter is shown, and
    // nothing is restored.
    if (code < plat::key::A || code > plat::key::A + 25) return;
    const std::string ch(1, static_cast<char>(code));
    for (int r = 1; r <= nrows; ++r) {
        for (int c = 1; c <= ncols; ++c) {
            plat::Label& l = cell(r, c);
            if (l.Caption != ch) continue;
            if (l.ForeColor == kCyan)
                l.ForeColor = kWhite;
            else if (l.ForeColor == kDarkCyan)
                l.ForeColor = kRed;
        }
    }
}

// An open selection is dropped first. Then every word unfound at the start is revealed in list
// order, with revealflag on so that each reveal animates.
void Wendle::f6() {
    openingSteps();
    dropSelection();
    const int n = nwords;
    for (int k = 1; k <= n; ++k) {
        if (!unfound(k)) continue;
        wordindex = k;
        revealflag = 1;
        revealWord();
    }
    revealflag = 0;
}

void Wendle::f7() {
    openingSteps();
    int k = 1;
    while (k <= nwords && !unfound(k)) ++k;
    // With every word already found, F7 returns before touching any selection.
    if (k > nwords) return;
    dropSelection();
    cancelcursorcolor();
    wordindex = k;
    revealflag = 1;
    revealWord();
    revealflag = 0;
}

// F8 only arms revealflag and asks for a word; W_Click does the reveal when the word is clicked
// and disarms it afterwards.
void Wendle::f8() {
    openingSteps();
    dropSelection();
    cancelcursorcolor();
    revealflag = 1;
    showNote(kWordNote);
}

void Wendle::W_Click(int index) {
    // A word click does nothing unless F8 has armed it.
    if (revealflag == 0) return;
    if (index < 1 || index > nwords) return;
    dropSelection();
    wordindex = index;
    revealWord();
    revealflag = 0;
}

// A cell whose answer letter is not a capital turns black. readRecord stores a space in ansrow for
// those cells, and no step undoes this.
void Wendle::f9() {
    openingSteps();
    for (int r = 1; r <= nrows; ++r) {
        const std::string& ans = rec.ansrow[static_cast<std::size_t>(r)];
        for (int c = 1; c <= ncols; ++c) {
            char a = static_cast<std::size_t>(c) <= ans.size() ? ans[static_cast<std::size_t>(c) - 1] : ' ';
            if (a < 'A' || a > 'Z') cell(r, c).ForeColor = kBlack;
        }
    }
}

}  // namespace wendle
