/*
 * Stores tracks as one string entry each in a block file and keeps the editor's shared track list
 * in step with such a file. SetupEditor and SaveAllTracks are the two ends of that cycle and use
 * the array functions for the file work.
 */
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/values/editorlib_internal.h"
#include "engine/values/track.h"
#include "platform/files/files.h"
#include "engine/values/values_state.h"

namespace eg {

int SaveAppTracksArray(const TTrackArray& tracks, const std::string& path) {
    auto root = CreateBlockFile(path, nullptr);
    for (auto& t : tracks) {
        // Skipped tracks leave no gap, so later ones move down an index when reloaded.
        if (!t) continue;
        auto entry = CreateNewStringEntry(root, "Track");
        entry->AddEntry(t->ToString(), 0, 0);
    }
    SaveBlockFile(root, 0);
    return 0;
}

TTrackArray LoadAppTrackArray(const std::string& path) {
    TTrackArray out;
    auto root = LoadBlockFile(path);
    if (!root) return out;
    for (auto& entry : GetBlockFileEntrysList(root, "")) {
        auto t = New<TTrack>();
        t->FromString(entry->GetString(0));
        out.push_back(t);
    }
    return out;
}

int TTrack::SetupEditor() {
    std::string path = EditorLibraryPath("Tracks.txt");
    // Without a library file the shared list stays as it was.
    if (FileType(path) != 1) return 0;
    auto loaded = LoadAppTrackArray(path);
    valuesState.TTrack.AllTracks.Clear();
    for (auto& t : loaded) valuesState.TTrack.AllTracks.AddLast(t);
    return 0;
}

int TTrack::SaveAllTracks() {
    TTrackArray arr(valuesState.TTrack.AllTracks.begin(), valuesState.TTrack.AllTracks.end());
    return SaveAppTracksArray(arr, EditorLibrarySavePath("Tracks.txt"));
}

}  // namespace eg
