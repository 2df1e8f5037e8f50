// From starting a program to its first window mapped on the X display, the way a seller waits
// for the editor's login window after double-clicking it. Each round starts the program afresh,
// waits for the X server to map its first top-level window, ends the program and starts again.
// Run under an X server (Xvfb) with the reference service answering the editor's version check:
//   bench_startup [rounds] -- program [arguments ...]

#include "median.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultRounds = 5;
constexpr int kTimeoutMs = 20000;
constexpr double kGoalMs = 100;

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string line;
    return std::getline(file, line) ? line : "unknown";
}

std::string windowName(xcb_connection_t *x, xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    if (!reply)
        return {};
    const std::string name(
        static_cast<const char *>(xcb_get_property_value(reply)), size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return name;
}

// Waits for the first top-level window the X server maps; its name, or nothing on a time-out.
bool waitForMap(xcb_connection_t *x, std::string &name)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    pollfd fd {xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                && !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            std::free(event);
            if (mapped) {
                name = windowName(x, window);
                return true;
            }
        }
        poll(&fd, 1, 50);
    }
    return false;
}

pid_t start(char **argv)
{
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    return pid;
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (separator + 1 >= argc) {
        std::fprintf(stderr, "usage: bench_startup [rounds] -- program [arguments ...]\n");
        return 2;
    }
    const int rounds = separator > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    char **program = argv + separator + 1;

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display (run under Xvfb)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<double> times;
    std::string name;
    std::printf("start of %s to its first window mapped, %d rounds; load before: %s\n", program[0], rounds,
        loadAverage().c_str());
    for (int round = 0; round < rounds; ++round) {
        const auto started = Clock::now();
        const pid_t pid = start(program);
        const bool mapped = waitForMap(x, name);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        end(pid);
        if (!mapped) {
            std::fprintf(stderr, "no window within %d ms\n", kTimeoutMs);
            return 1;
        }
        times.push_back(ms);
        std::printf("  round %d: %7.1f ms  (window \"%s\")\n", round + 1, ms, name.c_str());
        usleep(200 * 1000); // the ended program's windows go before the next starts
        while (xcb_generic_event_t *event = xcb_poll_for_event(x))
            std::free(event);
    }
    std::printf("median %.1f ms, range %.1f-%.1f ms (goal <= %.0f ms); load after: %s\n", median(times),
        *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()), kGoalMs,
        loadAverage().c_str());
    xcb_disconnect(x);
    return 0;
}
