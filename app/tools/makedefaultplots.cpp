// Writes the default plot files (IV.ksk, Watt0-2.ksk, Cost0-2.ksk) into a
// folder, the program's data/Env_data:  makedefaultplots FOLDER

#include "app/defaultplots.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (!App::WriteDefaultPlotFiles(argv[1])) {
        std::fprintf(stderr, "%s: the plot files could not be written in %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
