// `veltrix-cli resave` of the big model as a whole process (start, settings, definitions, load,
// save with its flush to the disk), beside a plain copy of the same bytes by `dd` with the same
// flush, so that the ratio of the two shows what the program adds to reading and writing.
#include "big_model.h"

#include "core/stream.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with its arguments, no shell; answers its exit status (-1 when it did not end).
int run(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Files
{
    Files()
    {
        BigModel &model = bigModel();
        SaveToFile(model.project, model.path);
        StreamWriter definitions;
        model.settings.sady.SaveRaw(definitions);
        std::ofstream(dfa, std::ios::binary) << definitions.bytes();
        std::ofstream(ini) << "[desktop]\n";
    }
    ~Files()
    {
        fs::remove(dfa);
        fs::remove(ini);
        fs::remove(copy);
    }
    const fs::path folder = fs::temp_directory_path();
    const std::string dfa = (folder / "veltrix-bench.dfa").string();
    const std::string ini = (folder / "veltrix-bench.ini").string();
    const std::string copy = (folder / "veltrix-bench-copy.vtx").string();
};

Files &files()
{
    static Files made;
    return made;
}

void ResaveProcess(benchmark::State &state)
{
    Files &f = files();
    const std::vector<std::string> args = {std::string(VELTRIX_BIN_DIR) + "/veltrix-cli",
                                           "--settings",
                                           f.ini,
                                           "--typesets",
                                           f.dfa,
                                           "resave",
                                           bigModel().path};
    for (auto _ : state)
        if (run(args) != 0)
            state.SkipWithError("veltrix-cli resave failed");
    state.counters["file_MB"] = static_cast<double>(fs::file_size(bigModel().path)) / 1e6;
}

void RawCopyProcess(benchmark::State &state)
{
    Files &f = files();
    const std::vector<std::string> args = {
        "/bin/dd", "if=" + bigModel().path, "of=" + f.copy, "bs=4M", "conv=fsync", "status=none"};
    for (auto _ : state)
        if (run(args) != 0)
            state.SkipWithError("dd failed");
}

} // namespace

BENCHMARK(RawCopyProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ResaveProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
