/*
 * Runs one puzzle window configured by GameParams. On load it consumes a hand-off file, reads the
 * transfer record and the puzzle type through the yaxc1 store, rejects types the program does not
 * list, lays out for display mode 8 (also used for 6) or 1, and loads the puzzle. Keys, Alt
 * letters and menu cells all lead to the F1–F9 commands, which show notes, the menu, the key list
 * or help as labels that are parked off-window when closed. The flags helpshown, menushown,
 * noteshown, savednote and puzcomplete record which panels are up and decide what Escape and
 * clicks close. leave() starts hubvarn.exe and ends the form.
 */
#include "shell/shell.h"

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace shell {

namespace fs = plat::fs;
using plat::space;

Shell::Shell(plat::Platform& p, GameParams g)
    : plat::Form(p),
      params(std::move(g)),
      Label1(makeLabel("Label1", "Arial")),
      Label2(makeLabel("Label2", "Courier New")),
      Label3(makeLabel("Label3", "Courier New")),
      Label4(makeLabel("Label4", "Courier New")),
      Label5(makeLabel("Label5", "Courier New")),
      Label6(makeLabel("Label6", "Courier New")),
      menuo(makeMenu()),
      List1(makeList()) {
    // A menu cell reports its index 1..9, which runF maps straight to F1..F9.
    menuo.Click = [this](int index) { menuo_Click(index); };
    List1.Click = [this] { List1_Click(); };
}

Shell::~Shell() = default;

// Common settings for the six panel labels: bold, centred and opaque, and parked until a panel
// places them.
plat::Label& Shell::makeLabel(const char* name, const char* font) {
    plat::Label& l = addLabel(name);
    l.FontName = font;
    l.FontBold = true;
    l.Alignment = plat::align::Center;
    l.BackStyle = 1;
    l.Left = plat::kParked;
    return l;
}

// Nine cells indexed 1..9 make the clickable grid that f2 lays over the menu lines.
plat::ControlArray<plat::Label>& Shell::makeMenu() {
    for (int k = 1; k <= 9; ++k) {
        plat::Label& c = addLabel("menuo", k);
        c.BackStyle = 0;  // transparent: the menu line shows through
        c.Left = plat::kParked;
    }
    return labels("menuo");
}

plat::ListBox& Shell::makeList() {
    plat::ListBox& l = addListBox("List1");
    l.FontName = "Courier New";
    l.FontBold = true;
    l.BackColor = kHelpBack;
    l.ForeColor = kHelpListText;
    l.Left = plat::kParked;
    return l;
}

// ---------------------------------------------------------------- start-up

void Shell::Form_Load() {
    clearnote();
    clearmenu();
    // A folder override set before load takes the place of the current folder.
    usedir = folderOverride_.empty() ? fs::currentFolder() : folderOverride_;

    // The hand-off is used up before its code is compared.
    auto handoff = fs::findName(usedir, "100.yax");
    // With no hand-off file there is nothing to load, so control goes back to the hub.
    if (!handoff) leave();
    const std::string handoffPath = fs::join(usedir, *handoff);
    // The first two bytes are the type code, compared with the codes in params.types, e.g. "14"
    // for fenlock.
    const std::string code = fs::readBytes(handoffPath, 2);
    fs::removeFile(handoffPath);
    if (!accepts(code)) leave();

    // Creates the store so that it exists before the transfer record is read.
    store();
    readTransferRecord();
    // Read as a double: target names run far beyond 16 bits.
    if (plat::val(targetpuz) < 1) leave();
    if (params.siteLocal) site = "local";
    // Fills puztype, puzdiff and puznum from the target name. puztype is checked again because it
    // need not equal the hand-off code.
    check(store().gettypediffnum(targetpuz, puztype, puzdiff, puznum), "gettypediffnum");
    if (!accepts(puztype)) leave();
    // Renames the help topics for a type with a name of its own, e.g. Foilmix for "21" in
    // lindrove.
    nameHelpFor(puztype);

    // Title, difficulty and number, separated by 5, 5 and 10 blanks, then the key hint.
    Caption = titleFor(puztype) + space(5) + puzdiff + space(5) + puznum + space(10) + kTitleKeys;

    if (dmode == 8 || dmode == 6) {
        // Mode 6 has no metrics of its own: it is laid out as mode 8 and the window scales it.
        check(store().setup8(maxx, maxy, f1f, dm01, dm02, dm03, dm04, dm05, dm06, dm07, dm08, dm09, dm10, dm11,
                             dm12, dm13, dm14, dm15, dm16, dm17, dm18, dm19, dm20),
              "setup8");
        // The metrics returned by the store become the design size.
        designWidth = maxx;
        designHeight = maxy;
        mode8Values();
    } else {
        // Any mode other than 8 or 6 is treated as mode 1 and stored that way.
        dmode = 1;
        check(store().setup1(maxx, maxy, f1f, dm01, dm02, dm03, dm04, dm05, dm06, dm07, dm08, dm09, dm10, dm11,
                             dm12, dm13, dm14, dm15, dm16, dm17, dm18, dm19, dm20),
              "setup1");
        designWidth = maxx;
        designHeight = maxy;
        mode1Values();
    }
    getpuzzle();
}

void Shell::readTransferRecord() {
    check(store().getpuznum(usedir, custnum, targetpuz, saved, dmode, site), "getpuznum");
}

yaxc1& Shell::store() {
    if (!store_) store_ = std::make_unique<yaxc1>(platform());
    return *store_;
}

// Empty error text falls back to the step name, e.g. "setup8 failed".
void Shell::check(const plat::Status& s, const char* what) {
    if (!s.ok) fatal(s.error.empty() ? std::string(what) + " failed" : s.error);
}

bool Shell::accepts(const std::string& code) const {
    for (const auto& t : params.types)
        if (t.code == code) return true;
    return false;
}

std::string Shell::titleFor(const std::string& type) const {
    for (const auto& t : params.types)
        if (t.code == type) return t.title;
    // An unknown code gets the first type's title, or empty text when no types exist.
    return params.types.empty() ? std::string() : params.types.front().title;
}

void Shell::nameHelpFor(const std::string& type) {
    auto it = params.typeNames.find(type);
    // Once the rename applies, params.name holds the new name, so a second call for the same type
    // returns here.
    if (it == params.typeNames.end() || it->second == params.name) return;
    const std::string was = params.name + " ";
    for (auto& h : params.help)
        if (h.title.compare(0, was.size(), was) == 0) h.title = it->second + " " + h.title.substr(was.size());
    params.name = it->second;
}

// First eight characters of the target name, the base for the .sav, .pre and .cps names.
std::string Shell::stem() const { return plat::left(targetpuz, 8); }

// ---------------------------------------------------------------- keys, clicks, leaving

void Shell::Form_KeyDown(int& keyCode, int shift) {
    const int key = keyCode;
    // Escape, Alt-X, or any key once the puzzle is complete goes to exityax.
    if (key == plat::key::Escape || (key == 'X' && shift == plat::key::AltMask) || puzcomplete == 1) exityax();
    // exityax returned: it only closed a panel, and the key goes on.
    if (noteshown == 1) clearnote();
    if (menushown == 1 && puzcomplete == 0) clearmenu();
    // Game keys come first; a key that gameKeys handles never reaches the F-key checks.
    if (gameKeys(key, shift)) return;
    for (int k = 1; k <= 9; ++k) {
        const bool plain = key == plat::key::F1 + k - 1 && shift == 0;
        // Alt plus the k-th letter works like Fk, e.g. Alt-H runs F1.
        const bool twin = shift == plat::key::AltMask && key == params.altLetters[static_cast<std::size_t>(k - 1)];
        if (plain || twin) {
            runF(k);
            return;
        }
    }
    if (key == plat::key::F10 && shift == 0) {
        f10();
        return;
    }
    // Keys that nothing else took go to lateKeys.
    lateKeys(key, shift);
}

void Shell::Form_Click() {
    if (noteshown == 1) clearnote();
    if (puzcomplete == 1) exityax();
    if (menushown == 1) clearmenu();
}

void Shell::exityax() {
    // With no panel up, Escape leaves. Otherwise help and the menu are closed, and an open note
    // closes unless it came from saving.
    if (helpshown != 1 && menushown != 1 && noteshown != 1) leave();
    // Each flag is read afresh after the close before it.
    if (helpshown == 1) f1();
    if (menushown == 1) clearmenu();
    if (noteshown == 1) {
        // A note from saving means the puzzle has been saved, so closing it leaves.
        if (savednote == 1) leave();
        clearnote();
        return;
    }
    if (savednote == 1) leave();
}

void Shell::leave() {
    // A start that fails throws, and the form reports it as fatal without going on.
    platform().startProgram(fs::join(usedir, "hubvarn.exe"));
    end();
}

// An index outside 1..9 does nothing.
void Shell::runF(int k) {
    switch (k) {
        case 1: f1(); break;
        case 2: f2(); break;
        case 3: f3(); break;
        case 4: f4(); break;
        case 5: f5(); break;
        case 6: f6(); break;
        case 7: f7(); break;
        case 8: f8(); break;
        case 9: f9(); break;
        default: break;
    }
}

void Shell::menuo_Click(int index) {
    // The menu stays up: the command runs over it.
    runF(index);
}

// ---------------------------------------------------------------- puzzle read, save, restore

void Shell::readpuz() {
    // readpuz1 names the puzzle file and its length puzl. The file is then found through findName,
    // which matches the name as it is stored.
    check(store().readpuz1(saved, usedir, puztype, targetpuz, file1, puzl, file1name, filedata, ff), "readpuz1");
    if (file1.empty()) leave();
    auto name = fs::findName(usedir, file1);
    if (!name) leave();
    // Reads puzl plus 16 bytes; a negative puzl counts as 0, so 16 bytes are the least requested.
    const std::size_t n = static_cast<std::size_t>(puzl > 0 ? puzl : 0) + 16;
    filedata = fs::readBytes(fs::join(usedir, *name), n);
    check(store().readpuz2(filedata, usedir, targetpuz, ok, saved), "readpuz2");
    // A zero ok from readpuz2 sends control back to the hub.
    if (ok == 0) leave();
}

std::string Shell::saveDateField() {
    // M/D/YY: month and day to two digits, the year as the text has it.
    const std::string d = platform().dateText();
    const auto p1 = d.find('/');
    const auto p2 = p1 == std::string::npos ? std::string::npos : d.find('/', p1 + 1);
    std::string month = d.substr(0, p1);
    std::string day = p1 == std::string::npos ? std::string() : d.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
    std::string year = p2 == std::string::npos ? std::string() : d.substr(p2 + 1);
    while (month.size() < 2) month.insert(0, "0");
    while (day.size() < 2) day.insert(0, "0");
    return plat::left(month + day + year, 8);
}

void Shell::f4() {
    openingSteps();
    // Record layout: a 7-digit zero-padded customer number at 0, e.g. 42 as "0000042"; the date
    // field at 7, with positions it leaves short kept blank; the payload from 15, padded or cut to
    // L-15.
    payload = savePayload();
    // The floor of 15 keeps room for the header. The quor rows, with 25, leave 10 characters of
    // payload.
    const long L = params.saveLength > 15 ? params.saveLength : 15;
    const std::string T = stem();

    std::string record(static_cast<std::size_t>(L), ' ');
    record.replace(0, 7, plat::right("0000000" + std::to_string(custnum), 7));
    const std::string date = saveDateField();
    record.replace(7, date.size(), date);
    record.replace(15, static_cast<std::size_t>(L - 15), plat::padRight(payload, L - 15));

    // An earlier save keeps its stored name, whatever its case.
    const std::string savName = fs::findName(usedir, T + ".sav").value_or(T + ".sav");
    fs::writeFile(fs::join(usedir, savName), record);

    // The first save turns an existing .pre into .cps; later saves find the .cps and skip this
    // step.
    if (!fs::exists(usedir, T + ".cps")) {
        if (auto pre = fs::findName(usedir, T + ".pre"))
            fs::renameFile(fs::join(usedir, *pre), fs::join(usedir, T + ".cps"));
    }
    // Marked as a save note, so the next Escape leaves the program.
    showNote(kSavedNote, true);
}

// Takes this customer's save, copies its payload and deletes the file. mid is 1-based, so position
// 16 is offset 15, where f4 writes the payload. Returns false when no save is found.
bool Shell::readsaved() {
    const std::string T = stem();
    const long L = params.saveLength > 15 ? params.saveLength : 15;
    auto take = [&](const std::string& path, const std::string& buffer) {
        payload = plat::mid(buffer, 16, L - 15);
        fs::removeFile(path);
        return true;
    };
    // A save named T + the customer number, first in listing order.
    for (const auto& name : fs::listMatching(usedir, T, ".sav")) {
        // Characters 9–15 of the name, read as a number, must equal custnum, e.g.
        // "abcd12340000042.sav" matches customer 42.
        if (plat::val(plat::mid(name, 9, 7)) == static_cast<double>(custnum)) {
            const std::string path = fs::join(usedir, name);
            return take(path, fs::readBytes(path, static_cast<std::size_t>(L)));
        }
    }
    // The save as this program writes it, T.sav, when its header carries this customer.
    if (auto own = fs::findName(usedir, T + ".sav")) {
        const std::string path = fs::join(usedir, *own);
        const std::string buffer = fs::readBytes(path, static_cast<std::size_t>(L));
        // The first seven characters are the customer number that f4 writes.
        if (plat::val(plat::left(buffer, 7)) == static_cast<double>(custnum)) return take(path, buffer);
    }
    return false;
}

// ---------------------------------------------------------------- panels

void Shell::showNote(const std::string& text, bool saveNote) {
    // Label1 is a blank full-width strip at the top; Label2 sits 60 units lower and carries the
    // text.
    for (plat::Label* l : {&Label1, &Label2}) {
        l->Left = 0;
        l->Top = l == &Label1 ? 0 : 60;
        l->Width = maxx;
        l->Height = 450;
        l->BackColor = kPanelBack;
        l->ForeColor = kPanelText;
        l->FontSize = dm18;
        l->Caption = l == &Label1 ? std::string() : text;
        l->ZOrder(0);
    }
    noteshown = 1;
    if (saveNote) savednote = 1;
}

// Also drops the save mark. clearmenu calls back only while noteshown is 1, and it is already 0,
// so the pair does not recurse.
void Shell::clearnote() {
    park(Label1);
    park(Label2);
    savednote = 0;
    noteshown = 0;
    if (menushown == 1) clearmenu();
}

void Shell::clearmenu() {
    // Label2 is parked too, so closing the menu also hides a note's text or the first key line.
    for (plat::Label* l : {&Label2, &Label3, &Label4, &Label5, &Label6}) {
        park(*l);
        l->Caption.clear();
    }
    for (int k = 1; k <= 9; ++k) park(menuo(k));
    // Cleared before the note check, so clearnote's own call to clearmenu is skipped.
    menushown = 0;
    if (noteshown == 1) clearnote();
}

// Run by commands before they show their own panel. An open menu stays up.
void Shell::openingSteps() {
    if (noteshown == 1) clearnote();
    if (helpshown == 1) closeHelp();
}

// E.g. r=1 gives "Alt-H or F1 = Help" padded or cut to 31, then the F4 entry at 34, then F7.
std::string Shell::menuLine(int r) const {
    std::string line;
    for (int col = 0; col < 3; ++col) {
        const int k = r + 3 * col;  // line r names F r, F r+3, F r+6
        if (k < 1 || k > 9) continue;
        const auto i = static_cast<std::size_t>(k - 1);
        std::string entry = std::string("Alt-") + params.altLetters[i] + " or F" + std::to_string(k) + " = " +
                            params.menuLabels[i];
        line += plat::padRight(entry, params.menuWidths[static_cast<std::size_t>(col)]);
    }
    return line;
}

// Rows 1..5 come from params.keyLines with dm20 blanks between the halves; any other row is empty.
std::string Shell::keyLine(int r) const {
    if (r < 1 || r > 5) return {};
    const KeyLine& k = params.keyLines[static_cast<std::size_t>(r - 1)];
    return k.left + space(dm20) + k.right;
}

// Places a full-width line dm12 high and raises it above the other controls.
void Shell::panelLine(plat::Label& l, std::string caption, int top, int fontSize) {
    l.Caption = std::move(caption);
    l.Left = 0;
    l.Top = static_cast<float>(top);
    l.Width = maxx;
    l.Height = dm12;
    l.BackColor = kPanelBack;
    l.ForeColor = kPanelText;
    l.FontSize = fontSize;
    l.Alignment = plat::align::Center;
    l.ZOrder(0);
}

void Shell::f2() {
    openingSteps();
    plat::Label* lines[3] = {&Label3, &Label4, &Label5};
    const int tops[3] = {0, dm11, dm13};
    for (int i = 0; i < 3; ++i) panelLine(*lines[i], menuLine(i + 1), tops[i], dm10);
    // Column (k-1)/3 and row (k-1)%3 follow menuLine's arrangement, so cell 5 covers F5 in the
    // middle.
    const float third = static_cast<float>(maxx) / 3.0f;
    for (int k = 1; k <= 9; ++k) {
        plat::Label& c = menuo(k);
        const int col = (k - 1) / 3;
        c.Width = third;
        c.Height = dm12;
        c.Left = col == 0 ? 0.0f : col == 1 ? third : static_cast<float>(maxx) - third;
        c.Top = static_cast<float>((k - 1) % 3) * static_cast<float>(dm12);
    }
    // Raised after the lines so the cells lie above them and take the clicks.
    for (int k = 1; k <= 9; ++k) menuo(k).ZOrder(0);
    menushown = 1;
}

void Shell::f3() {
    openingSteps();
    plat::Label* lines[5] = {&Label2, &Label3, &Label4, &Label5, &Label6};
    // The key panel starts at Label2, which a note also uses.
    const int tops[5] = {0, dm15, dm16, dm17, dm19};
    for (int i = 0; i < 5; ++i) panelLine(*lines[i], keyLine(i + 1), tops[i], dm14);
    // The menu cells keep their places: parked after a typed F3; after a click on cell 3 they
    // stay over this panel and keep taking clicks until the panel closes.
    for (int k = 1; k <= 9; ++k)
        if (!menuo(k).parked()) menuo(k).ZOrder(0);
    menushown = 1;
}

// Shows the completion band: a Label1 heading dm01 high, with Label2 overlapping it by 10 units.
void Shell::completed() {
    cancelcursorcolor();
    Label1.Left = 0;
    Label1.Top = 0;
    Label1.Width = maxx;
    Label1.Height = dm01;
    Label1.BackColor = kPanelBack;
    Label1.ForeColor = kPanelText;
    Label1.Caption = kCompleted;
    Label1.FontSize = dm02;
    Label1.ZOrder(0);
    Label2.Left = 0;
    Label2.Top = static_cast<float>(dm01 - 10);
    Label2.Width = maxx;
    Label2.Height = dm03;
    Label2.BackColor = kPanelBack;
    Label2.ForeColor = kReturnText;
    Label2.Caption = kReturnLine;
    Label2.FontSize = dm04;
    Label2.ZOrder(0);
    // Nothing is parked: a menu under the band stays there.
    menushown = 0;
    noteshown = 0;
}

// ---------------------------------------------------------------- help

std::string Shell::topicEntry(int t) const {
    // t is 1-based; any other value gives empty text.
    if (t < 1 || t > static_cast<int>(params.help.size())) return {};
    const HelpTopic& h = params.help[static_cast<std::size_t>(t - 1)];
    // List1_Click finds a topic by comparing the list text with this exact string.
    return space(dm05) + space(h.listIndent) + h.title;
}

std::string Shell::helpPage(int t) const {
    if (t < 1 || t > static_cast<int>(params.help.size())) return {};
    const HelpTopic& h = params.help[static_cast<std::size_t>(t - 1)];
    // Lines are separated by "\r". The title is indented by dm06 plus pageIndent, and body lines
    // by dm07.
    std::string page = "\r" + space(dm06) + space(h.pageIndent) + h.title + "\r";
    for (const auto& line : h.lines) page += space(dm07) + line + "\r";
    return page;
}

void Shell::closeHelp() {
    park(List1);
    park(Label3);
    List1.Clear();
    helpshown = 0;
}

void Shell::f1() {
    if (noteshown == 1) clearnote();
    // A second F1 closes help.
    if (helpshown == 1) {
        closeHelp();
        return;
    }
    helpshown = 1;
    List1.Clear();  // each topic once, whoever closed the screen before
    for (int t = 1; t <= static_cast<int>(params.help.size()); ++t) List1.AddItem(topicEntry(t));
    List1.Top = 0;
    List1.Left = 0;
    List1.Width = maxx;
    List1.Height = dm08;
    List1.BackColor = kHelpBack;
    List1.ForeColor = kHelpListText;
    List1.FontSize = f1f;
    Label3.ZOrder(0);
    Label3.Alignment = plat::align::Left;
    Label3.Left = 10;
    // The page starts 30 units above dm09 and runs to the bottom, with a margin of 10 on each
    // side.
    Label3.Top = static_cast<float>(dm09 - 30);
    Label3.Width = static_cast<float>(maxx - 20);
    Label3.Height = static_cast<float>(maxy - dm09);
    Label3.BackColor = kHelpBack;
    Label3.ForeColor = params.helpPageColour;
    Label3.FontSize = f1f;
    Label3.Caption.clear();
    List1.setListIndex(0);  // raises List1_Click
    helpshown = 1;
    // Called directly as well, so the first page shows even if setting the index raised no click.
    List1_Click();
}

// Shows the page of the topic whose list entry equals the selected text. With no match the page
// stays as it was.
void Shell::List1_Click() {
    const std::string text = List1.Text();
    for (int t = 1; t <= static_cast<int>(params.help.size()); ++t) {
        if (topicEntry(t) == text) {
            Label3.Caption = helpPage(t);
            break;
        }
    }
    helpshown = 1;
}

}  // namespace shell
