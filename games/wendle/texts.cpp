// Wendle's own texts: key-control lines and help. The title, type code, Alt
// letters and menu labels are fenlock's row of the shell's table.
#include "games/wendle/wendle.h"

namespace wendle {

// The five rows of the key-control panel, each a left and a right column. The blank right half of
// the fourth row is 49 spaces, the same width as the first right-hand line, so every row keeps the
// same width and the right column stays aligned.
std::array<shell::KeyLine, 5> Wendle::keyLines() {
    return {{
        {"     Arrow Keys = Move By Character                  ", "     Ctl-Left / Right = Move to Far Left / Right "},
        {"     Home / End = Move Diagonally Up / Down to Left  ", "        Ctl-Up / Down = Move to Far Top / Bottom "},
        {" Page Up / Down = Move Diagonally Up / Down to Right ", "       Ctl-Home / End = Beginning / End of Puzzle"},
        {"          Enter = Start / Stop Highlighting          ", std::string(49, ' ')},
        {"    Right Click = Move Cursor to Clicked Location    ", "   Press and Hold Left Mouse Button to Highlight "},
    }};
}

// The order of these topics matters to the variants. variantHelp rewrites topic 0 and re-indents
// topics 1 to 3. Arcwendle replaces the last paragraph of topic 1. Orbwendle appends to topics 1
// and 2. Moving a topic changes what each of them edits.
std::vector<shell::HelpTopic> Wendle::helpTopics() {
    // Arcwendle finds the start of the description's last paragraph by searching topic 1 for this
    // exact two-space line, and Orbwendle maps its empty lines to it. Paragraph breaks in the
    // description must therefore be this string, not an empty one.
    const std::string e = "  ";  // an empty page line
    // Each topic is a title, two indent numbers and its page lines. variantHelp overwrites the two
    // numbers of topics 1 to 3 and replaces the titles with those of the variant's shell row.
    return {
        {"Help on Help", 35, 40,
         {e,
          "  Click on a topic above, or use the Up and Down arrow keys, to see its help screen.",
          e,
          "  Press F1 or Escape to return to the Wendle puzzle.",
          e,
          "  While you are solving, two quick help menus are available:",
          "  F2 or Alt-M shows the solving menu with the options available, and",
          "  F3 or Alt-K shows the key-control menu for moving around and entering answers."}},
        {"Wendle Description", 30, 35,
         {e,
          "  The object of a Wendle puzzle is to find all of the listed words hidden in",
          "  the puzzle grid.",
          e,
          "  The words are listed in alphabetical order on the left side of the screen.",
          "  Words not yet found are shown in green, and words already found in gray.",
          "  The puzzle grid is on the right side. The letters of found words are shown",
          "  in red, and all other letters in white.",
          e,
          "  The letters of each word lie in a continuous straight line, which may run",
          "  forward, backward, up, down or diagonally. A letter of the grid may belong",
          "  to more than one word, but no word lies wholly within another word. Not",
          "  every letter of the grid belongs to a word, and no letters are skipped.",
          "  Blanks, punctuation and digits of a listed word are shown in the word list",
          "  but are left out of the grid."}},
        {"Wendle Instructions", 30, 35,
         {"",
          "  The puzzle can be solved with the mouse, the keyboard, or both. Clicking a",
          "  letter with the right mouse button moves the cursor there, and so do the",
          "  cursor keys.",
          e,
          "  The arrow keys move left, right, up and down. Control with Up or Down moves",
          "  to the top or bottom of the column, Control with Left or Right to the",
          "  beginning or end of the row. Home and End move diagonally up or down to the",
          "  left, Page-Up and Page-Down diagonally up or down to the right. With Num",
          "  Lock off, the keys of the numeric keypad move the same way.",
          e,
          "  To mark a word with the mouse, press and hold the left mouse button on the",
          "  first letter of the word, drag to its last letter and release the button.",
          "  To mark a word with the keyboard, press Enter on its first letter, move to",
          "  its last letter and press Enter again.",
          "  When the marked letters match a listed word, the word turns gray in the",
          "  word list and its letters turn red in the grid."}},
        {"Wendle Solving Tips", 30, 35,
         {e,
          "  Start by scanning the grid line by line and column by column. Some words",
          "  are easy to find this way, although words that run backward or diagonally",
          "  are harder to spot.",
          e,
          "  Look for the uncommon letters of the words, such as J, Q, X and Z, and",
          "  search the letters around them. Double letters such as EE or LL are easy",
          "  to spot as well.",
          e,
          "  When scanning finds no more words, search for each remaining word in turn",
          "  until every word of the Wendle puzzle is found.",
          e}},
        {"Saving Puzzles", 33, 38,
         {e,
          "  Press F4 or Alt-S to save a partly solved puzzle, so that you can finish it",
          "  later.",
          e,
          "  Only one saved version of a puzzle exists at a time. It is loaded by itself",
          "  when you choose the puzzle again from the YAX Main Menu. Saved puzzles",
          "  expire 30 days after they are first saved.",
          e,
          "  It is a good idea to save regularly when you work on a long or hard",
          "  puzzle, so that little work is lost if you have to stop suddenly.",
          "  Each save replaces the previous one, so the saved version always holds",
          "  your latest work."}},
        {"Showing a Letter", 32, 37,
         {e,
          "  Press F5 or Alt-L to show any letter in the grid. You are asked for a",
          "  letter: type it, and every place where it occurs in the grid is shown in",
          "  bright cyan (dark cyan where it belongs to a found word). The letter stays",
          "  shown until the next word selection is made."}},
        {"Completing Puzzles", 31, 36,
         {e,
          "  Press F6 or Alt-C to have the computer complete the puzzle at once. Any",
          "  corrections that are needed are made, and every word not yet found is",
          "  shown being marked and is entered as found."}},
        {"Give Next Word", 33, 38,
         {e,
          "  Press F7 or Alt-N to have the computer find and enter the next listed word",
          "  that is not yet found. Its letters are highlighted and then turn red, and",
          "  the word list is updated just as if you had marked the word yourself.",
          e}},
        {"Give Selected Word", 31, 36,
         {e,
          "  Press F8 or Alt-W to have the computer find and enter a word of your",
          "  choice that is not yet found.",
          e,
          "  You are asked to choose the word: click it with the left mouse button in",
          "  the word list. Its letters are highlighted and then turn red, and the word",
          "  list is updated just as if you had marked the word yourself.",
          e}},
        {"Erase Unused Letters", 30, 35,
         {e,
          "  Press F9 or Alt-U to show in black every letter of the grid that does not",
          "  belong to any listed word, so that only the letters of the listed words",
          "  remain to be searched.",
          "  This cannot be undone."}},
        {"Returning to the YAX Main Menu", 26, 31,
         {e,
          "  Press Escape or Alt-X to leave the solving program at once and return to",
          "  the YAX Main Menu. This happens unconditionally: the puzzle is not saved,",
          "  so press F4 first if you want to keep your work."}},
    };
}

// Starts from the shell's parameters for the named program and keeps everything except the key
// lines, which are always Wendle's, and the help, which the caller supplies. Wendle and both
// variants build their parameters here, so they differ only in program row and help.
shell::GameParams Wendle::textsFor(const char* program, std::vector<shell::HelpTopic> help) {
    shell::GameParams g = shell::gameParams(program);
    g.keyLines = keyLines();
    g.help = std::move(help);
    return g;
}

// Wendle's own parameters come from the fenlock row, with the unchanged help topics.
shell::GameParams Wendle::texts() { return textsFor("fenlock", helpTopics()); }

// Builds a variant's help from Wendle's topics. Titles come from the variant's shell row, topics 1
// to 3 get the indents 26 and 31, and the return line of topic 0 names the variant's game. The
// variant may then edit the result further, as Arcwendle and Orbwendle do.
std::vector<shell::HelpTopic> Wendle::variantHelp(const char* program, const std::string& game) {
    std::vector<shell::HelpTopic> h = helpTopics();
    const shell::GameParams g = shell::gameParams(program);
    // Only as many titles are copied as both lists hold. If the shell row has fewer help titles
    // than the eleven topics, the remaining topics keep Wendle's titles.
    for (std::size_t t = 0; t < h.size() && t < g.help.size(); ++t) h[t].title = g.help[t].title;
    // Fixed indices 1 to 3 rely on helpTopics returning at least four topics, which its eleven
    // satisfy.
    for (std::size_t t = 1; t <= 3; ++t) {
        h[t].listIndent = 26;
        h[t].pageIndent = 31;
    }
    // The match is on the exact text of the line in topic 0. If that sentence is reworded in
    // helpTopics, no line matches, and the variant's help silently keeps the Wendle name.
    for (std::string& line : h[0].lines)
        if (line == "  Press F1 or Escape to return to the Wendle puzzle.")
            line = "  Press F1 or Escape to return to the " + game + " puzzle.";
    return h;
}

}  // namespace wendle
