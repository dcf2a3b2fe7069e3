#pragma once
// Textures: one image file loaded once and shared by every image asset cut from it, with the named
// rectangles ("parts") of the atlas description beside the file. ImagesManager caches them by url
// for the whole run and counts texture changes per frame for developers.
#include <string>
#include <vector>

#include "engine/assets/images_text_state.h"
#include "platform/gfx.h"
#include "platform/list.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace eg {

class TAppImage;

class TAppTexture : public Object {
    EG_REFLECT(TAppTexture)
    std::string Url;  // exactly as handed to the cache
    int Flags = -1;   // image-load flags; -1 the drawing layer's defaults
    // The parts, in description order (packs: their cells). They are owned here and handed out as
    // references that keep this texture alive, so holding a part holds its pixels.
    TList<Ref<TAppImage>> images;
    Ref<Image> Img;
    int isLoaded = 0;  // 1 once a load was tried, failed or not
    // Parts that left for another texture (Reload); kept so that their holders stay valid.
    std::vector<Ref<TAppImage>> detached;

    ~TAppTexture() override;
    std::string ToString() const override;

    virtual int Free();
    virtual int LoadDataXML(const std::string& path);
    virtual int LoadDataTXT(const std::string& path);
    virtual int LoadData();
    virtual int Load();
    virtual Ref<TAppImage> GetImage(const std::string& name);
    virtual std::vector<Ref<TAppImage>> GetImageArray();
    virtual Ref<TAppImage> CreateSingle();

    // A new part owned by this texture, appended to the parts.
    Ref<TAppImage> AddPart(const std::string& name, int x, int y, int w, int h);
    // The owned part as its holders see it (keeping this texture alive).
    Ref<TAppImage> Share(const Ref<TAppImage>& part);
};

class ImagesManager {
public:
    static inline TList<Ref<TAppTexture>>& TexturesList = imagesTextState.TexturesList;
    static inline int& isSwapCounterOn = imagesTextState.isSwapCounterOn;
    static inline int& Swaps = imagesTextState.Swaps;
    static inline const Image*& LastTexture = imagesTextState.LastTexture;
    static inline TList<std::string>& Que = imagesTextState.Que;

    static int Reset();
    static int CheckTextureSwap(const TAppImage* image);
    static int mPrintSwaps();
    // The cached texture of the url (compared upper-cased), made, described and (unless loadLater)
    // loaded on first request. Never null.
    static Ref<TAppTexture> GetAppTexture(const std::string& url, int flags, int loadLater);
};

void RegisterTextureClass();

}  // namespace eg
