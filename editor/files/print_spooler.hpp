// The print spooler as the PRINT sub-menu uses it: the user's jobs in a queue ("lpq -l") and
// their removal ("lprm"). The commands run from an argument vector, never through a shell, since
// the queue and user names come from outside.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One job of the user in the queue, as the spooler lists it.
struct PrintJob {
    char file[128];     // the job's file name (first field of its file line)
    char position[10];  // the spooler's word for its place in the queue
    char number[10];    // the job number, decimal digits
};

// The job list of the dialog, rebuilt by every queue read.
extern std::vector<PrintJob> copy_jobs;
extern int copy_job_count;  // jobs in the list
extern int copy_job_top;    // first job shown

// The real user's login name.
std::string print_user_name();
// Reads "lpq -l" output: a line holding `user` is a job's header (second field the position,
// the leading digits of the fourth the job number), the next line its file; only files holding
// "_=" are kept. A job whose number is missing or longer than 9 digits is left out (it could
// not be removed); longer position and file texts are cut to their fields.
std::vector<PrintJob> parse_lpq(FILE* out, const std::string& user);
// The argument vector of "lpq -l -P<queue> <user>" and of "lprm -P<queue> <n>...".
std::vector<std::string> lpq_args(const std::string& queue, const std::string& user);
std::vector<std::string> lprm_args(const std::string& queue, const std::vector<std::string>& jobs);

// Rebuilds the job list from the spooler; 0 when jobs are listed, -1 when none are (or the
// command cannot be started).
int copy_queue_read(const std::string& queue);
// Runs "lprm" on the given job numbers and waits for it; its exit status is not looked at.
// 0, or -1 when it cannot be started.
int print_lprm(const std::string& queue, const std::vector<std::string>& jobs);
