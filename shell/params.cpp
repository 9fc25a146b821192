// The per-program values of the shell, one row per program.
#include <stdexcept>

#include "shell/shell.h"

namespace shell {
namespace {

// The four aid labels (F5, F7, F8, F9) of the solving menu and of the help topics, per family.
struct Aids {
    const char* menu[4];
    const char* topic[4];
};

// Shared by every row built through the wendle helper, so all five members of that family show the
// same aid labels and topic titles.
constexpr Aids kWendleAids{{"Show Letter", "Give Next Word", "Give Selected Word", "Erase Unused Letters"},
                           {"Showing a Letter", "Give Next Word", "Give Selected Word", "Erase Unused Letters"}};

// One program's fixed settings, which gameParams expands into GameParams. wendleFamily picks the
// Alt letter set and the width of the third menu column. siteLocal makes Form_Load set the site to
// "local". pageColour becomes the help page text colour.
struct Row {
    const char* program;
    const char* window;
    const char* name;
    std::vector<PuzzleType> types;
    // Length of the save record. f4 and readsaved raise it to at least 15, because the first 15
    // characters hold the customer number and the date.
    int saveLength;
    bool wendleFamily;
    const char* menu[4];
    const char* topic[4];
    bool siteLocal;
    plat::Colour pageColour;
};

// Built once on the first call as a function-local static, so every later call returns the same
// rows. Row order matters to programs(), which lists names in this order.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = [] {
        const char* restart = "Re-Start Puzzle";
        const char* restarting = "Re-Starting Puzzles";
        const char* errors = "Error Display";
        const char* showing = "Displaying Errors";
        // Each helper row has one puzzle type whose title is "Marrowfen - " plus the display name,
        // e.g. code "14" titled "Marrowfen - Wendle".
        auto wendle = [](const char* program, const char* window, const char* name, const char* code,
                         plat::Colour page) {
            // Every wendle row has save length 8271, the family flag set and siteLocal off.
            return Row{program, window, name, {{code, std::string("Marrowfen - ") + name}}, 8271, true,
                       {kWendleAids.menu[0], kWendleAids.menu[1], kWendleAids.menu[2], kWendleAids.menu[3]},
                       {kWendleAids.topic[0], kWendleAids.topic[1], kWendleAids.topic[2], kWendleAids.topic[3]},
                       false, page};
        };
        // Help page colour of every row except dovrick, which passes vbNavy instead.
        const plat::Colour blue = 0xC00000;
        std::vector<Row> r;
        r.push_back(wendle("fenlock", "MainMenu114", "Wendle", "14", blue));
        r.push_back(wendle("brisquel", "MainMenu125", "Orbwendle", "25", blue));
        r.push_back(wendle("cambrel", "MainMenu126", "Arcwendle", "26", blue));
        r.push_back(wendle("dovrick", "MainMenu128", "Blindwendle", "28", plat::vbNavy));
        r.push_back(wendle("elmsway", "MainMenu127", "Mixwendle", "27", blue));
        // Two type codes, "12" and "23", share one title, so titleFor gives the same caption for
        // either.
        r.push_back(Row{"tolvane", "MainMenu112", "Pinframe",
                        {{"12", "Marrowfen - Pinframe"}, {"23", "Marrowfen - Pinframe"}}, 315, false,
                        {restart, "Give Word", "Give Letter", errors},
                        {restarting, "Providing the Next Word", "Providing a Letter", showing}, false, blue});
        // Every quor row has save length 25, the common F5–F9 labels and siteLocal on.
        auto quor = [&](const char* program, const char* window, const char* name, const char* code) {
            return Row{program, window, name, {{code, std::string("Marrowfen - ") + name}}, 25, false,
                       {restart, "Give Letter", "Give Number", errors},
                       {restarting, "Providing a Letter", "Providing a Number", showing}, true, blue};
        };
        r.push_back(quor("garrowin", "MainMenu111", "Sharequor", "11"));
        r.push_back(quor("halvern", "MainMenu129", "Timesquor", "29"));
        r.push_back(quor("istrome", "MainMenu130", "Plusquor", "30"));
        r.push_back(quor("jorvane", "MainMenu131", "Minquor", "31"));
        // Pickglyph swaps the two aids of the quor rows and provides a word where they provide a
        // number.
        r.push_back(Row{"kestwold", "MainMenu122", "Pickglyph", {{"22", "Marrowfen - Pickglyph"}}, 265, false,
                        {restart, "Give Letter", "Give Word", errors},
                        {restarting, "Providing a Letter", "Providing a Word", showing}, true, blue});
        // The titles keep their odd spellings.
        r.push_back(Row{"lindrove", "MainMenu120", "Twinmix",
                        {{"20", "Marrowfen - Twinmixs"}, {"21", "Marrowfen - Foilmixs"}}, 635, false,
                        {restart, "Give Word", "Give Letter", errors},
                        {restarting, "Providing a Word", "Providing a Letter", showing}, true, blue});
        // Tilemark's F7–F9 act on the draw letters and do not give hints. Its two codes carry
        // different titles.
        r.push_back(Row{"marvold", "MainMenu124", "Tilemark",
                        {{"05", "Marrowfen - Tilemark"}, {"24", "Marrowfen - Super Tilemark"}}, 1229, false,
                        {restart, "Scratch Draw", "Scramble Draw", "Replace Draw"},
                        {restarting, "Scratching the Draw Letters", "Scrambling the Draw Letters",
                         "Canceling the Current Entry"},
                        true, blue});
        // Placed after Tilemark; the position affects only the order that programs() reports.
        r.push_back(quor("nolbrick", "MainMenu118", "Cifrano", "18"));
        // veil rows differ only in save length, passed as L.
        auto veil = [&](const char* program, const char* window, const char* name, const char* code, int L) {
            return Row{program, window, name, {{code, std::string("Marrowfen - ") + name}}, L, false,
                       {restart, "Give Answer", "Ask For A Letter", errors},
                       {restarting, "Providing Answer", "Asking For a Letter", showing}, true, blue};
        };
        r.push_back(veil("orvesh", "MainMenu110", "Veilscript", "10", 265));
        r.push_back(veil("pellimar", "MainMenu109", "Veilquest", "09", 271));
        r.push_back(Row{"quorrin", "MainMenu101", "Addlattice", {{"01", "Marrowfen - Addlattice"}}, 3215, false,
                        {restart, "Give Next Number", "Give Number", errors},
                        {restarting, "Providing Next Number", "Providing a Number", showing}, false, blue});
        r.push_back(Row{"rastavel", "MainMenu113", "Ninegrid", {{"13", "Marrowfen - Ninegrid"}}, 96, false,
                        {restart, "Give Next Number", "Give Number", errors},
                        {restarting, "Providing the Next Number", "Providing a Number", showing}, false, blue});
        return r;
    }();
    return rows;
}

}  // namespace

// Program names in table order, built once on first use.
const std::vector<std::string>& programs() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& r : table()) n.push_back(r.program);
        return n;
    }();
    return names;
}

// Exact-name linear search over the table. An unknown name throws invalid_argument and yields no
// defaults.
GameParams gameParams(std::string_view program) {
    for (const auto& r : table()) {
        if (program != r.program) continue;
        GameParams g;
        g.program = r.program;
        g.window = r.window;
        g.name = r.name;
        g.types = r.types;
        // One program, two names: Foilmix puzzles name their help pages after themselves.
        if (g.program == "lindrove") g.typeNames = {{"21", "Foilmix"}};
        g.saveLength = r.saveLength;
        // Nine Alt letters, where altLetters[k] pairs with F(k+1), e.g. 'H' with F1. The two sets
        // differ only at F5, F7, F8 and F9, the aid slots.
        const char* alt = r.wendleFamily ? "HMKSLCNWU" : "HMKSRCGAE";
        for (int k = 0; k < 9; ++k) g.altLetters[static_cast<std::size_t>(k)] = alt[k];
        // Slots follow F1..F9: the row's four aids land at F5, F7, F8 and F9, around the fixed
        // Complete Puzzle at F6.
        g.menuLabels = {"Help", "Menu", "Key Controls", "Save Puzzle", r.menu[0], "Complete Puzzle",
                        r.menu[1], r.menu[2], r.menu[3]};
        // Widths of the three columns that menuLine pads each entry to; the third is 34 for the
        // wendle family and 30 otherwise.
        g.menuWidths = {31, 34, r.wendleFamily ? 34 : 30};
        const std::string name = r.name;
        // Eleven topic titles. The null entries at indices 1–3 are built from the display name
        // below.
        const char* titles[11] = {"Help on Help", nullptr, nullptr, nullptr, "Saving Puzzles", r.topic[0],
                                  "Completing Puzzles", r.topic[1], r.topic[2], r.topic[3],
                                  "Returning to the YAX Main Menu"};
        // Only the titles are set here, e.g. index 1 gives "Wendle Description". nameHelpFor may
        // later swap that name prefix for a type-specific one.
        for (int t = 0; t < 11; ++t) {
            HelpTopic h;
            if (t == 1) h.title = name + " Description";
            else if (t == 2) h.title = name + " Instructions";
            else if (t == 3) h.title = name + " Solving Tips";
            else h.title = titles[t];
            g.help.push_back(std::move(h));
        }
        g.helpPageColour = r.pageColour;
        g.siteLocal = r.siteLocal;
        return g;
    }
    // Reached only when no row matched.
    throw std::invalid_argument("unknown program " + std::string(program));
}

}  // namespace shell
