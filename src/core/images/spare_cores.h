#pragma once
// The processors no picture work is using, which a decode of one big picture may borrow
// for helper threads (a single photo, or the last photos of a build while the other
// workers have stopped). While every worker is busy there is none to borrow, and a decode
// stays on its own thread.
namespace pm {

// Held while a worker makes a picture: it counts as a processor in use, the one it starts on.
class BusyPictureWorker {
public:
    BusyPictureWorker();
    ~BusyPictureWorker();
    BusyPictureWorker(const BusyPictureWorker&) = delete;
    BusyPictureWorker& operator=(const BusyPictureWorker&) = delete;

private:
    int processor_ = -1;
};

// Up to most processors that neither a busy worker nor another borrower uses, besides the
// calling thread's own; held until the object ends.
class BorrowedCores {
public:
    explicit BorrowedCores(int most);
    ~BorrowedCores();
    BorrowedCores(const BorrowedCores&) = delete;
    BorrowedCores& operator=(const BorrowedCores&) = delete;

    int count() const { return count_; }

private:
    int count_ = 0;
};

// Held by a helper thread while it works for a thread that ran on processor creator
// (sched_getcpu): a new thread starts on its creator's processor, and some kernels leave it
// there for tens of milliseconds, as long as a helper's whole work takes. It is moved at
// once to a processor that neither its creator nor other picture work was last seen on,
// where there is one, and is then free to go wherever it may.
class HelperProcessor {
public:
    explicit HelperProcessor(int creator);
    ~HelperProcessor();
    HelperProcessor(const HelperProcessor&) = delete;
    HelperProcessor& operator=(const HelperProcessor&) = delete;

private:
    int processor_ = -1;
};

}  // namespace pm
