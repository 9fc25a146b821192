#pragma once
// Wendle: the hidden-word grid game on the solving shell, and the engine that
// Orbwendle and Arcwendle build on.
//
// A variant derives from Wendle, passes its own parameters to the protected
// constructor and overrides the procedures it replaces: the eight moves,
// maybemove, dragging, doword, f6, f7, W_Click, checkcomplete and the grid's
// drag-over / drop handlers (p_DragOver, p_DragDrop) are virtual for that;
// pathmax sets how many cells a selection path holds (20 here) and dragpause
// the pause after each cell of a line that dragging draws as a reveal.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/colours.h"
#include "platform/form.h"
#include "shell/shell.h"

namespace wendle {

constexpr int kMaxRows = 36, kMaxCols = 27, kMaxWords = 60, kMaxLetters = 20;
constexpr int kRecordLength = 4980;
constexpr int kPayloadLength = 8256;

// Row and column step of each direction code 1..8: NE N NW W SW S SE E.
inline constexpr int kRowStep[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
inline constexpr int kColStep[9] = {0, 1, 0, -1, -1, -1, 0, 1, 1};

// Colours of the engine.
constexpr plat::Colour kNavy = 0x800000, kWhite = 0xFFFFFF, kBlue = 0xFF0000, kRed = 0x0000FF,
                       kBlack = 0x000000, kCyan = 0xFFFF00, kDarkCyan = 0xC0C000,
                       kGreen = 0x00FF00, kGray = 0xC0C0C0;

// The puzzle as the record holds it. Index 0 of every table is unused.
struct Record {
    int cols = 0, rows = 0, words = 0;
    std::string title;
    std::array<std::string, kMaxRows + 1> gridrow;  // letter of (r, c) = character c of row r
    std::array<std::string, kMaxRows + 1> ansrow;   // A-Z where a word uses the cell, else blank
    std::array<std::string, kMaxWords + 1> listed;  // as shown in the word list
    std::array<std::string, kMaxWords + 1> letters; // the listed word without non-letters
    std::array<int, kMaxWords + 1> startrow{}, startcol{};
};

// Reads a Wendle puzzle record (its first 4980 characters). Nothing when the
// record cannot be played: no grid column, no word, a column of more than 36
// letters, or a start cell outside the grid.
std::optional<Record> readRecord(std::string_view text);

// The notes of the aids.
inline constexpr const char* kLetterNote = "Select Letter to Find";
inline constexpr const char* kWordNote = "Select Word to Find";

class Wendle : public shell::Shell {
public:
    explicit Wendle(plat::Platform& p);

    // fenlock's shell parameters with Wendle's key-control lines and help.
    static shell::GameParams texts();
    // Wendle's eleven help topics and five key-control lines, for the variants
    // to start from.
    static std::vector<shell::HelpTopic> helpTopics();
    static std::array<shell::KeyLine, 5> keyLines();
    // Wendle's help for a variant: the program's topic titles, the indents of
    // its longer titles, and "Help on Help" naming the game.
    static std::vector<shell::HelpTopic> variantHelp(const char* program, const std::string& game);
    // A program's shell parameters with Wendle's key-control lines and this help.
    static shell::GameParams textsFor(const char* program, std::vector<shell::HelpTopic> help);

    // ---- shell hooks
    void mode8Values() override;
    void mode1Values() override;
    void getpuzzle() override;
    bool gameKeys(int keyCode, int shift) override;
    bool lateKeys(int keyCode, int shift) override;
    void cursorcolor() override;
    void cancelcursorcolor() override;
    void f5() override;
    void f6() override;
    void f7() override;
    void f8() override;
    void f9() override;
    std::string savePayload() override;

    // ---- cell painting (at the cursor cell, with the paint colours)
    void changecbg();
    void changecfg();

    // ---- moves and marking
    virtual void moveright();
    virtual void moveleft();
    virtual void movedown();
    virtual void moveup();
    virtual void moveleftup();
    virtual void moveleftdown();
    virtual void moverightup();
    virtual void moverightdown();
    virtual void startword();
    virtual void maybemove();
    virtual void checkword();
    virtual void checkcomplete();
    virtual void dragging();

    // ---- the grid's mouse handlers: one per event for all 36 rows
    virtual void p_MouseDown(int row, int index, int button, int shift, float x, float y);
    virtual void p_DragOver(int row, int index, plat::Control& source, float x, float y, int state);
    virtual void p_DragDrop(int row, int index, plat::Control& source, float x, float y);

    // ---- word locator and aids
    virtual void doword();
    virtual void W_Click(int index);
    void placeletter();
    void f5off();

    // ---- controls
    plat::Label& cell(int r, int c) const { return (*p_[static_cast<std::size_t>(r)])(c); }
    std::array<plat::ControlArray<plat::Label>*, kMaxRows + 1> p_{};  // p01..p36
    plat::ControlArray<plat::Label>& W;                              // word labels 1..60
    plat::Label& tit;
    plat::Shape& Shape1;  // list panel
    plat::Shape& Shape2;  // grid panel
    plat::Shape& Shape3;  // grid frame
    plat::Shape& Shape4;  // title panel

    // ---- the puzzle (read once)
    Record rec;
    int ncols = 0, nrows = 0, nwords = 0;  // column, row and word counts

    // ---- layout constants of the display mode, and the measures taken from them
    int minspacing = 0, minpitch = 0, wordwidth = 0, mingridtop = 0, listwidth = 0, titletop = 0;
    float lettersize = 0;  // 0: the designed size
    int listtop = 0, spacing = 0, firstcol = 0, gridtop = 0, pitch = 0, gridleft = 0;
    float cellwidth = 0;

    // ---- painting
    int currow = 0, curcol = 0;  // the cursor cell, and the cell the primitives paint
    plat::Colour paintbg = 0, paintfg = 0;
    int revealflag = 0;
    std::array<std::array<plat::Colour, kMaxCols + 1>, kMaxRows + 1> recorded{};

    // ---- marking state
    int marking = 0;
    int selrow = 0, selcol = 0;  // selection start
    static constexpr int kPathSize = kMaxRows;  // room for the longest line in the grid
    int pathmax = kMaxLetters;                  // cells a selection path holds in this game
    std::array<int, kPathSize + 1> pathrow{}, pathcol{};
    std::string selletters;
    int dircode = 0;
    int targrow = 0, targcol = 0;  // move target
    int endrow = 0, endcol = 0;    // end cell
    std::array<std::array<int, kMaxCols + 1>, kMaxRows + 1> lineflag{};
    double dragpause = 0.2;  // seconds after each cell of a line drawn as a reveal

    // ---- aids
    int lettermode = 0;
    int typedkey = 0;
    int wordindex = 0;

protected:
    Wendle(plat::Platform& p, shell::GameParams params);

    // The letter of cell (r, c), or empty text off the grid's rows.
    std::string letterAt(int r, int c) const;
    bool inGrid(int r, int c) const { return r >= 1 && r <= nrows && c >= 1 && c <= ncols; }
    // Adds (r, c) to the selection being marked: the path entry after its
    // last letter, and the cell's letter.
    void addToPath(int r, int c);
    // The end of a move: the cursor goes to the move target, painted there.
    void cursorToTarget();
    // Closes a shown note, and the menu while the puzzle is not complete.
    void closePanels();
    // Puts the cursor on (r, c) without painting.
    void setCursor(int r, int c) { currow = r; curcol = c; }
    // Ends an unfinished selection before a reveal: navy backgrounds back, no
    // marking state left. A variant that keeps more state per selection
    // drops that too.
    virtual void dropSelection();
    // Empties the path, the line flags, the end cell and the selection start.
    void clearMarking();
    // A word reveal of the word index: doword, dragging, checkword. A variant
    // whose locator animates the word itself reveals without dragging.
    virtual void revealWord();
    // True when label W(k) shows an unfound word.
    bool unfound(int k) const;
    // The shown letters of letter mode back to white or red.
    void restoreShownLetter(int keyCode);
    // A pause of the reveal animation.
    void pause(double seconds) { wait(seconds); }

private:
    void buildControls();
    void wireHandlers();
    void jump(int row, int col);
    void layOutList();
    void layOutGrid();
    void parkAndPanels();
    void restore();
};

}  // namespace wendle
