/*
 * Builds a book file in one pass over records, which must arrive in an order that keeps equal keys
 * together, and also the keys of one slot. Add tallies a move until the key changes, then filters
 * it into the cluster of its slot; a change of slot writes that cluster out. Clusters go behind
 * the space reserved for the index, which Finish fills in last, so a book is complete only after
 * Finish has succeeded.
 */
#include "book/writer.h"

#include "common/output.h"

bool BookWriter::Add(const SortRecord& record) {
    if (move_.played > 0 && record.key() != move_.key) {
        // EndMove clears the tally, so the slot of the old key has to be taken first.
        const int slot = BookSlot(move_.key);
        EndMove();
        if (BookSlot(record.key()) != slot && !EndCluster(slot)) return false;
    }
    const Colour mover = record.white_moved ? WHITE : BLACK;
    move_.key = record.key();
    move_.flags |= record.status_flags;
    move_.percent |= record.percent;
    move_.played += 1;
    move_.wins += (record.status_flags & WonBy(mover)) != 0;
    move_.losses += (record.status_flags & WonBy(Opponent(mover))) != 0;
    return true;
}

void BookWriter::EndMove() {
    if (move_.played < filter_.min_played) {
        ++statistics_.too_rare;
    } else if (move_.wins < move_.losses * filter_.min_win_ratio) {
        // With a ratio of 1, 3 wins against 4 losses fall short; a move without losses never does.
        ++statistics_.too_weak;
    } else {
        const int played = std::min<std::int64_t>(move_.played, MAX_PLAYED_COUNT);
        cluster_.push_back(
            {move_.key, move_.flags, kind_ == Kind::Main ? played : move_.percent, 0});
        // However many moves a slot collects, only so many are held at a time.
        if (cluster_.size() == 2 * MAX_CLUSTER_RECORDS) KeepMostPlayed();
    }
    move_ = {};
}

// Of moves played equally often, those with the lower keys stay, so that the order in which the
// moves come does not matter.
void BookWriter::KeepMostPlayed() {
    if (cluster_.size() <= MAX_CLUSTER_RECORDS) return;
    statistics_.crowded_out += cluster_.size() - MAX_CLUSTER_RECORDS;
    // The stable sort keeps the arrival order, by key, among equal counts. The second sort
    // restores key order after the cut.
    std::ranges::stable_sort(cluster_, std::greater(), &BookRecord::played_count);
    cluster_.resize(MAX_CLUSTER_RECORDS);
    std::ranges::sort(cluster_, {}, &BookRecord::position_key);
}

// A slot whose moves were all discarded keeps no cluster.
bool BookWriter::EndCluster(int slot) {
    KeepMostPlayed();
    if (cluster_.empty()) return true;
    statistics_.written += cluster_.size();
    statistics_.longest_cluster = std::max(statistics_.longest_cluster, cluster_.size());

    if (end_ > MAX_CLUSTER_OFFSET) {
        PrintMasked(SHOW_ALWAYS, "ERROR!  a book cannot be larger than 2 GB.\n");
        return false;
    }
    const std::string bytes = EncodeBookCluster(cluster_);
    if (!SeekFile(file_, end_) || !WriteText(file_, bytes)) return ReportFullDisk();
    index_[slot] = end_;
    end_ += bytes.size();
    cluster_.clear();
    return true;
}

bool BookWriter::Finish() {
    // Without any records the key is 0 and the cluster empty, so only an index of empty slots and
    // the version are written.
    const int slot = BookSlot(move_.key);
    if (move_.played > 0) EndMove();
    if (!EndCluster(slot)) return false;

    std::string index;
    for (const std::uint32_t offset : index_) index += EncodeBookWord(offset);
    return (SeekFile(file_, end_) && WriteText(file_, EncodeBookWord(BookVersion())) &&
            SeekFile(file_, 0) && WriteText(file_, index)) ||
           ReportFullDisk();
}
