// kinloom-genshape SHAPE N FILE: writes one of the hostile file shapes of
// bench/support/HostileShapes (for trying them with kinloom-cli and the
// desktop program). SHAPE is a name as `kinloom-genshape --list` prints.
#include "support/HostileShapes.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using namespace kinloom::bench;
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const WShapeInfo& s : AllShapes()) std::cout << s.Name << '\n';
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: kinloom-genshape SHAPE N FILE   (kinloom-genshape --list names the shapes)\n";
        return 2;
    }
    for (const WShapeInfo& s : AllShapes()) {
        if (argv[1] != std::string(s.Name)) continue;
        const int n = std::atoi(argv[2]);
        if (n < 1) {
            std::cerr << "kinloom-genshape: N must be a positive number\n";
            return 2;
        }
        std::ofstream out(argv[3], std::ios::binary);
        out << MakeShape(s.Shape, n);
        return out ? 0 : 1;
    }
    std::cerr << "kinloom-genshape: unknown shape \"" << argv[1] << "\"\n";
    return 2;
}
