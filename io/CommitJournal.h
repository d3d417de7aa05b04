// The journal of a commit that puts several files in place in one folder. It is written, and made
// durable, in the run's staging folder before the first file is moved; a run that dies before the
// last move leaves it behind, and the next run writing into that folder finishes the moves. A staging
// folder that holds no journal belongs to a run that died before moving anything: it is removed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace listora {

// The hidden staging folders beside the outputs are named `.listora-<pid>-XXXXXX`; a run holds a lock
// on its own for as long as it lives.
inline constexpr char kStagingFolderPrefix[] = ".listora-";

// Each move: the name of a file in the staging folder, and the name it takes in the folder above.
using JournalMoves = std::vector<std::pair<std::string, std::string>>;

// Writes the journal into the staging folder and syncs it; FileError (naming the staging folder's
// `path`) when it cannot be written.
void writeCommitJournal(int stagingFd, const std::string& path, const JournalMoves& moves);
void removeCommitJournal(int stagingFd);

// In the open folder (whose commit lock the caller holds), finishes the commit of every dead run that
// left a journal, then removes every staging folder of a dead run with what it holds. A staging folder
// whose run still lives (its lock is held), or that another user owns, is left alone.
void recoverDeadCommits(int folderFd);

} // namespace listora
