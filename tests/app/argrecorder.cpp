// Stands in for a program that the editor starts (the updater, a new editor): writes the arguments
// it was given, one to a line, to "<its own path>.args", which appears whole or not at all.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    const std::string record = std::string(argv[0]) + ".args";
    const std::string partial = record + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        if (!out)
            return 1;
    }
    return std::rename(partial.c_str(), record.c_str()) == 0 ? 0 : 1;
}
