#include "images/thumbnail_pool.h"

#include "images/picture_pool.h"

namespace pm {

unsigned DefaultThumbnailThreads() { return DefaultPictureThreads(); }

void GenerateThumbnails(int width, const std::vector<ThumbnailRequest>& requests, const ThumbnailFinished& finished,
                        unsigned threads) {
    std::vector<PictureJob> jobs;
    jobs.reserve(requests.size());
    for (const auto& request : requests) jobs.push_back({request.source, request.dest, width});
    // The pool stops the rest on the way out, however this returns.
    PicturePool pool(std::move(jobs), threads);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pool.Wait(i);
        if (finished) finished(i);
    }
}

}  // namespace pm
