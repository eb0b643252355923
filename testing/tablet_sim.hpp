// A serial digitiser tablet on a pseudo-terminal, for the tests of the programs that poll one:
// it records what the program sends and answers each "M" with the next scripted reply.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace kivtest {

class TabletSim {
public:
    // Opens the pseudo-terminal and starts answering; throws when no pty can be had.
    TabletSim();
    ~TabletSim();
    TabletSim(const TabletSim&) = delete;
    TabletSim& operator=(const TabletSim&) = delete;

    // The slave side, the path the program opens as its tablet device.
    const std::string& device() const { return device_; }

    // The five bytes of a report: status code, x low, x high, y low, y high (six bits per low part).
    static std::string report(char code, int raw_x, int raw_y);
    // Raw tablet coordinates that scale to the given screen position (the inverse of the tablet's
    // scaling, exact for every position on a 1280x1024 screen).
    static int raw_x_for(int screen_x);
    static int raw_y_for(int screen_y);

    // Queues the reply to one later "M" (any bytes: a full report, a short one).
    void queue_reply(const std::string& bytes);
    void queue_report(char code, int raw_x, int raw_y) { queue_reply(report(code, raw_x, raw_y)); }
    // What to answer once the queue is empty: nothing (a silent tablet, the default), or the last
    // full report again (a pen resting on the tablet).
    void set_repeat_last(bool on);

    // Everything the program has sent so far.
    std::string received();
    void clear_received();
    // Waits until the program has sent `bytes` (as a substring of what came since the last clear).
    bool wait_received(const std::string& bytes,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Number of replies still queued.
    size_t pending_replies();
    // Waits until every queued reply has been sent.
    bool wait_drained(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Pulls the cable: stops answering and closes the master side, so the line hangs up.
    void hang_up();

    // The slave's line flags as the simulator set them at start (to check that they are restored).
    bool line_flags_as_at_start();

private:
    void run();

    int master_ = -1;
    int slave_ = -1;  // kept open so that the program's close never hangs the line up
    int stop_pipe_[2] = {-1, -1};
    std::string device_;
    std::thread thread_;
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::string> replies_;
    std::string last_report_;
    bool repeat_last_ = false;
    std::string received_;
    unsigned start_iflag_ = 0, start_oflag_ = 0, start_lflag_ = 0, start_cflag_ = 0;
};

}  // namespace kivtest
