// Writes the game's icon for the desktop's icon theme: DIR/<n>x<n>/apps/swirl.png at every size the theme
// holds. Run by the build; the package installs the folder under share/icons/hicolor.
#include "content/art/GameIcon.h"
#include "platform/render/PngWriter.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: swirl-paint-icon DIR\n";
        return 2;
    }
    for (int size : swirl::GameIcon::SIZES)
    {
        std::filesystem::path folder =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!swirl::PngWriter::Write((folder / "swirl.png").string(), swirl::GameIcon::Paint(size), error))
        {
            std::cerr << "swirl-paint-icon: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
