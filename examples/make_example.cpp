// Builds a bundled example model through the project's own operations.
//   make_example --typesets trivane.dfa --typeset 90 -o shop.vtx [--model shop|showcase|names]
#include "core/model_file.h"
#include "core/tglobal.h"
#include "example_models.h"
#include "generation/typeset_loading.h"

#include <iostream>

using namespace veltrix::core;

namespace {

std::string argument(int argc, char **argv, const std::string &option, const char *fallback = nullptr)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == option)
            return argv[i + 1];
    if (fallback)
        return fallback;
    throw std::invalid_argument("missing " + option);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const std::string definitions = argument(argc, argv, "--typesets");
        const int typeSet = std::stoi(argument(argc, argv, "--typeset"));
        const std::string output = argument(argc, argv, "-o");
        const std::string model = argument(argc, argv, "--model", "shop");
        if (model != "shop" && model != "showcase" && model != "names")
            throw std::invalid_argument("unknown model " + model + " (shop, showcase or names)");

        tglobal settings;
        if (veltrix::gen::LoadTypeSetFile(definitions, settings.sady) != veltrix::gen::TypeSetLoad::Loaded)
            return 1;
        InstallGlobal(&settings);

        tprojekt project;
        project.InitNewModel(static_cast<std::uint16_t>(typeSet));
        if (!project.typeSet)
            return 1;
        if (model == "shop")
            veltrix::examples::BuildShop(project);
        else if (model == "showcase")
            veltrix::examples::BuildShowcase(project);
        else
            veltrix::examples::BuildNames(project);
        SaveToFile(project, output);
        InstallGlobal(nullptr);
    } catch (const std::exception &error) {
        std::cerr << "make_example: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
