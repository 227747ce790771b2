// `veltrix-cli resave` of the big model as a whole process (start, settings, definitions, load,
// save with its flush to the disk), beside plain copies of the same bytes with the same flush, by
// `dd` and by a Python script, so that the ratio shows what the program adds to reading and writing.
// Each runs once before it is timed: the first process after a pause may pay for memory the
// machine has to hand out afresh, which says more about the machine than about the program.
#include "big_model.h"

#include "core/stream.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Runs a program with its arguments, no shell; answers its exit status (-1 when it did not end)
// and adds the processor time it used (user and system) to cpuSeconds. What it prints is dropped.
int run(const std::vector<std::string> &args, double &cpuSeconds)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return -1;
    auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);

    return WEXITSTATUS(status);
}

// Times the program: one untimed run first (see the top of the file), then the timed ones, with
// the children's processor time beside the wall time (steadier on a busy machine).
void timeProcess(benchmark::State &state, const std::vector<std::string> &args)
{
    double cpu = 0;
    run(args, cpu);
    cpu = 0;
    for (auto _ : state)
        if (run(args, cpu) != 0)
            state.SkipWithError((args[0] + " failed").c_str());
    state.counters["child_cpu_ms"] = 1e3 * cpu / static_cast<double>(state.iterations());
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
    timeProcess(state, {std::string(VELTRIX_BIN_DIR) + "/veltrix-cli", "--settings", f.ini, "--typesets",
                        f.dfa, "resave", bigModel().path});
    state.counters["file_MB"] = static_cast<double>(fs::file_size(bigModel().path)) / 1e6;
}

// What starting the program costs before it does anything (its libraries loaded and bound).
void StartProcess(benchmark::State &state)
{
    timeProcess(state, {std::string(VELTRIX_BIN_DIR) + "/veltrix-cli", "--version"});
}

void RawCopyProcess(benchmark::State &state)
{
    timeProcess(state, {"/bin/dd", "if=" + bigModel().path, "of=" + files().copy, "bs=4M", "conv=fsync",
                        "status=none"});
}

void RawCopyPythonProcess(benchmark::State &state)
{
    timeProcess(state, {"/usr/bin/python3", "-c",
                        "import os, sys\n"
                        "data = open(sys.argv[1], 'rb').read()\n"
                        "with open(sys.argv[2], 'wb') as out:\n"
                        "    out.write(data)\n"
                        "    out.flush()\n"
                        "    os.fsync(out.fileno())\n",
                        bigModel().path, files().copy});
}

} // namespace

BENCHMARK(RawCopyProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RawCopyPythonProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(StartProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ResaveProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
