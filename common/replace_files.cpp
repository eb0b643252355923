// Several outputs replaced together.
#include "common/replace_files.hpp"

ReplaceResult replace_files(const std::vector<OutputFile>& outputs, size_t& failed)
{
    // Every output is looked at and written before any is replaced.
    std::vector<FileReplacer> files(outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i) {
        ReplaceResult r = files[i].open(outputs[i].path);
        if (r) r = files[i].write(outputs[i].data, outputs[i].size);
        if (!r) {
            failed = i;
            return r;
        }
    }
    return FileReplacer::commit_together(files.data(), files.size(), failed);
}
