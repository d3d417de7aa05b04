#include "cli/CliApp.h"

#include <iostream>

int main(int argc, char** argv)
{
    return listora::runCli(argc, argv, std::cout, std::cerr);
}
