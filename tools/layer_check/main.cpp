// layer_check <repository root>: fails when a file under src/ includes from a layer above its own.
#include <iostream>
#include <string>
#include <vector>

#include "layer_check/layering.h"

int main(int argc, char** argv) {
    return layer_check::RunLayerCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
