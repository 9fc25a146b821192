#pragma once
// The solving shell: the window every game program derives from.
//
// How a game derives from it:
//   class Fenlock : public shell::Shell {
//   public:
//       explicit Fenlock(plat::Platform& p) : Shell(p, texts()) { ...create the game's own controls... }
//   private:
//       static shell::GameParams texts() {
//           shell::GameParams g = shell::gameParams("fenlock");  // codes, titles, L, Alt letters, menu labels
//           g.keyLines = {...};                                    // the game's five key-control pairs
//           g.help = ...;                                          // eleven topics: indents and page lines
//           return g;
//       }
//       void mode8Values() override;   // layout constants after setup8 (display modes 8 and 6)
//       void mode1Values() override;   // adjustments and constants after setup1 (Wendle: dm14 = 11, maxy -= 210)
//       void getpuzzle() override;     // readpuz(), read the record, readsaved() when saved == 1, lay out
//       bool gameKeys(int key, int shift) override;   // cursor keys, Enter, ... (before the F-key rows)
//       bool lateKeys(int key, int shift) override;   // letters, digits ... (after the F-key rows)
//       void f5() override; ... void f9() override;    // the aids; each begins with openingSteps()
//       std::string savePayload() override;            // the state written from position 16
//       void cursorcolor() override; void cancelcursorcolor() override;
//   };
// The game calls completed() from its completion test (after setting puzcomplete = 1), showNote()
// for its aids' notes, openingSteps() / closeHelp() where a command opens, and readsaved() for the
// restore. Display mode 6 is laid out as mode 8 (setup8 and mode8Values run; the window scales the
// design screen) while `dmode` keeps 6: a game tests `dmode == 1` for the large layout, never
// `dmode == 8`.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colours.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/status.h"
#include "store/yaxc1.h"

namespace shell {

// One help topic: its title, the blanks before it in the topic list (after dm05) and on its
// page (after dm06), and the page's lines as stored (each normally begins with two blanks).
struct HelpTopic {
    std::string title;
    int listIndent = 0;
    int pageIndent = 0;
    std::vector<std::string> lines;
};

// A key-control line: left text, dm20 blanks, right text.
struct KeyLine {
    std::string left;
    std::string right;
};

// A puzzle type the program answers to, with the title it shows for it.
struct PuzzleType {
    std::string code;   // "14"
    std::string title;  // "Marrowfen - Wendle"
};

// What differs from game to game in the shell: data only.
struct GameParams {
    std::string program;           // "fenlock"
    std::string window;            // "MainMenu114"
    std::string name;              // "Wendle": the name the help titles use
    std::vector<PuzzleType> types; // hand-off codes and puzzle types alike; the title follows the type
    std::map<std::string, std::string> typeNames;  // a type whose help titles use another name: "21" -> "Foilmix"
    int saveLength = 0;            // L: header (15) + payload
    std::array<char, 9> altLetters{};         // Alt twins of F1..F9
    std::array<std::string, 9> menuLabels;    // labels of F1..F9 in the solving menu
    std::array<int, 3> menuWidths{31, 34, 30};// column widths of the menu lines
    std::array<KeyLine, 5> keyLines;          // the key-control panel
    std::vector<HelpTopic> help;              // eleven topics in list order
    plat::Colour helpPageColour = 0xC00000;   // letters of the help page
    bool siteLocal = false;                   // the program sets `site` to "local" after the transfer record
};

// The parameters of a program as the start-up, key, save, menu and help tables give them:
// type codes and titles, window name, save length, Alt letters, menu labels and widths, help
// topic titles (indents and pages empty; Form_Load renames them for a type listed in typeNames),
// page colour. Key-control lines are left empty.
// Throws std::invalid_argument for an unknown program.
GameParams gameParams(std::string_view program);
// The eighteen programs, in table order.
const std::vector<std::string>& programs();

// Texts the shell shows, as they stand.
inline constexpr const char* kTitleKeys = "F1 = Help    F2 = Menu    F3 = Key  Controls    F4 = Save";
inline constexpr const char* kSavedNote = "Puzzle  Saved  Successfully";
inline constexpr const char* kCompleted = "Puzzle  Completed";
inline constexpr const char* kReturnLine = "Press  Any  Key  To  Return  To  The  YAX  Main  Menu";

// Panel colours.
inline constexpr plat::Colour kPanelBack = 0x00C0C0;
inline constexpr plat::Colour kPanelText = 0x800000;
inline constexpr plat::Colour kReturnText = 0x000080;
inline constexpr plat::Colour kHelpBack = 0x00FF00;
inline constexpr plat::Colour kHelpListText = 0x0000C0;

class Shell : public plat::Form {
public:
    Shell(plat::Platform& p, GameParams params);
    ~Shell() override;

    // The per-game data; a game may still adjust it (before F1/F2/F3 show it).
    GameParams params;

    // Tests: take this folder as the installation folder instead of the current one.
    void setInstallFolder(std::string dir) { folderOverride_ = std::move(dir); }

    // ---- window events
    void Form_Load() override;
    // The key skeleton: (1) Escape, Alt-X or puzcomplete: exityax, and the key goes on if it
    // returns; (2) clearnote when a note is shown; (3) clearmenu when the menu is shown and the
    // puzzle is not complete; (4) gameKeys, then the F1..F9 rows with their Alt twins and F10,
    // then lateKeys; the first that takes the key ends the handler.
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Click() override;

    // ---- the shell's procedures
    // Closes help, menu or note and returns; otherwise (or with the save note) leaves.
    virtual void exityax();
    // Starts usedir/hubvarn.exe and ends the program; a failing start is fatal.
    [[noreturn]] void leave();
    // Reads the puzzle record into filedata (leaves when missing or expired).
    void readpuz();
    // Save: payload from savePayload(), header, write T.sav, T.pre -> T.cps, the save note.
    virtual void f4();
    // Restore lookup: fills `payload` and deletes the save it read; true when one was read.
    virtual bool readsaved();
    virtual void clearnote();
    virtual void clearmenu();
    virtual void f1();
    virtual void f2();
    virtual void f3();
    virtual void f10() {}
    void menuo_Click(int index);
    virtual void List1_Click();
    // The completion screen; the game's completion test sets puzcomplete = 1 first.
    virtual void completed();

    // ---- pieces the games use
    // Shows a note in Label1/Label2; the save note also sets savednote.
    void showNote(const std::string& text, bool saveNote = false);
    // Parks List1 and Label3, empties the topic list, helpshown = 0.
    void closeHelp();
    // The opening of a command: clearnote when a note is shown, closeHelp when help is shown.
    void openingSteps();
    // Runs f1..f9 for k = 1..9.
    void runF(int k);
    // Texts built from the parameters and the metrics.
    std::string menuLine(int r) const;   // r = 1..3
    std::string keyLine(int r) const;    // r = 1..5
    std::string topicEntry(int t) const; // t = 1..topics
    std::string helpPage(int t) const;
    std::string titleFor(const std::string& type) const;
    // Puts the type's own name into the help titles that carry the game's name (Twinmix / Foilmix).
    void nameHelpFor(const std::string& type);
    bool accepts(const std::string& code) const;
    // The first 8 characters of targetpuz: the puzzle's file stem.
    std::string stem() const;
    // The store object, made on first use and kept.
    yaxc1& store();
    // A failing store call is fatal.
    void check(const plat::Status& s, const char* what);

    // ---- start-up values
    std::string usedir;
    std::int32_t custnum = 0;
    std::string targetpuz;
    std::int16_t saved = 0, dmode = 0;
    std::string site;
    std::string puztype, puzdiff, puznum;
    std::int16_t maxx = 0, maxy = 0;
    float f1f = 0;
    std::int16_t dm01 = 0, dm02 = 0, dm03 = 0, dm04 = 0, dm05 = 0, dm06 = 0, dm07 = 0, dm08 = 0,
                 dm09 = 0, dm10 = 0, dm11 = 0, dm12 = 0, dm13 = 0, dm14 = 0, dm15 = 0, dm16 = 0,
                 dm17 = 0, dm18 = 0, dm19 = 0, dm20 = 0;

    // ---- the puzzle read (filled by the store's readpuz1/readpuz2)
    std::string file1, file1name;
    std::string filedata;  // puzl characters of puzzle text + the 16-character info block
    std::int16_t puzl = 0, ff = 0, ok = 0;

    // ---- save payload: filled by readsaved, rebuilt by every save (L - 15 characters when read)
    std::string payload;

    // ---- panel flags (0 or 1)
    int noteshown = 0, savednote = 0, menushown = 0, helpshown = 0, puzcomplete = 0;

    // ---- panel controls
    plat::Label& Label1;
    plat::Label& Label2;
    plat::Label& Label3;
    plat::Label& Label4;
    plat::Label& Label5;
    plat::Label& Label6;
    plat::ControlArray<plat::Label>& menuo;  // 1..9
    plat::ListBox& List1;

    // ---- game hooks (public so that engines and tests can drive them)
    // The game's layout procedure, called last by Form_Load.
    virtual void getpuzzle() {}
    // The game's layout values after setup8 (display modes 8 and 6) or setup1 (every other mode).
    virtual void mode8Values() {}
    virtual void mode1Values() {}
    // Reads the transfer record (getpuznum); a program that passes other arguments overrides it.
    virtual void readTransferRecord();
    // The game's key rows before the F-key rows, and after them; true when the key was taken.
    virtual bool gameKeys(int keyCode, int shift) { (void)keyCode; (void)shift; return false; }
    virtual bool lateKeys(int keyCode, int shift) { (void)keyCode; (void)shift; return false; }
    // Cursor painting (completed() un-paints the cursor).
    virtual void cursorcolor() {}
    virtual void cancelcursorcolor() {}
    // The aids behind F5..F9.
    virtual void f5() {}
    virtual void f6() {}
    virtual void f7() {}
    virtual void f8() {}
    virtual void f9() {}
    // The game's state for the save record, from position 16 (cut or padded to L - 15).
    virtual std::string savePayload() { return payload; }

private:
    plat::Label& makeLabel(const char* name, const char* font);
    plat::ControlArray<plat::Label>& makeMenu();
    plat::ListBox& makeList();
    void park(plat::Control& c) { c.Left = plat::kParked; }
    // One full-width line of the menu or key-control panel, brought to the front.
    void panelLine(plat::Label& l, std::string caption, int top, int fontSize);
    std::string saveDateField();

    std::string folderOverride_;
    std::unique_ptr<yaxc1> store_;
};

}  // namespace shell
