#pragma once
// The processors no picture work is using, which a decode of one big picture may borrow
// for helper threads (a single photo, or the last photos of a build while the other
// workers have stopped). While every worker is busy there is none to borrow, and a decode
// stays on its own thread.
namespace pm {

// Held while a worker makes a picture: it counts as a processor in use.
class BusyPictureWorker {
public:
    BusyPictureWorker();
    ~BusyPictureWorker();
    BusyPictureWorker(const BusyPictureWorker&) = delete;
    BusyPictureWorker& operator=(const BusyPictureWorker&) = delete;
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

// Called first on the helper thread number helper (from 1) of a thread that ran on
// processor creator (sched_getcpu): moves it to another processor it may run on. A new
// thread starts on its creator's processor, and some kernels leave it there for tens of
// milliseconds, as long as a helper's whole work takes.
void LeaveCreatorsProcessor(int creator, int helper);

}  // namespace pm
