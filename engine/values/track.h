/*
 * Declares a curve that is sampled by position and edited key by key. PutDim and GetDim rely on
 * FindTwo, which needs the keys in order, so code that changes dim or a key's position directly
 * must call Sort before sampling again. The static editor functions work on a list shared by all
 * tracks.
 */
#pragma once
// TTrack: a motion path of TDim keys placed at positions from 0 to 1.
#include <string>
#include <vector>

#include "engine/values/dim.h"

namespace eg {

class TTrack : public Object {
    EG_REFLECT(TTrack)

    TDimArray dim;  // the keys, ascending by position

    // SetupEditor fills the shared list from the library file and SaveAllTracks writes it back.
    static int SetupEditor();
    static int SaveAllTracks();

    std::string ToString() const override;

    virtual int Free();
    virtual Ref<TTrack> Copy() const;
    virtual int DrawRoute(float unused1 = 0, float unused2 = 0);
    virtual int Draw(int x, int y, int width, int height, int number);
    virtual int GetIndex(const Ref<TDim>& key) const;
    virtual Ref<TDim> GetDim(float position);
    // Samples the track at the position into the target (nothing without a target).
    virtual int PutDim(const Ref<TDim>& target, float position);
    virtual int PutIn(const Ref<TDim>& key);
    // Inserts a key sampled from the curve at that position and returns it.
    virtual Ref<TDim> SplitIn(float position);
    virtual int RemoveDim(int index);
    virtual int RemoveDimObj(const Ref<TDim>& key);
    virtual int Sort();
    static int TrackSortFunction(const Ref<TDim>& a, const Ref<TDim>& b);
    // Leaves its result in valuesState, not in the return value.
    virtual int FindTwo(float position);
    virtual int FromString(const std::string& text);
};

using TTrackArray = std::vector<Ref<TTrack>>;

Ref<TTrack> CreateAppTrack(TDimArray keys);
// Leaving a handle at its default means the segment goes without it.
Ref<TTrack> CreateSimpleAppTrack(float sx, float sy, float ex, float ey, float h1x = -1000000, float h1y = -1000000,
                                 float h2x = -1000000, float h2y = -1000000);
Ref<TTrack> CreateDefaultTrack();
Ref<TTrack> CreateOneDimTrack(float x, float y);
Ref<TTrack> LoadTrackFromString(const std::string& text);
int SaveAppTrackFile(const Ref<TTrack>& track, const std::string& path);
Ref<TTrack> LoadAppTrackFile(const std::string& path);
int SaveAppTracksArray(const TTrackArray& tracks, const std::string& path);
TTrackArray LoadAppTrackArray(const std::string& path);

void RegisterTrackClass();

}  // namespace eg
