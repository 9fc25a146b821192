// brisquel: the Orbwendle program.
#include <memory>

#include "desktop/window.h"
#include "games/wendle/orbwendle.h"

int main(int argc, char** argv) {
    // Hands the runner a factory, so the form is built only after the application and platform
    // exist.
    return desktop::runProgram(argc, argv, [](plat::Platform& p) -> std::unique_ptr<plat::Form> {
        return std::make_unique<wendle::Orbwendle>(p);
    });
}
