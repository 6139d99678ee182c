/*
 * Clips the picture to the target's clip rectangle, then starts afresh when anything the result
 * depends on differs from the last call. It then walks the rows, copying the remembered result
 * into rows that still hold the remembered bytes. Each run of the other rows goes to blendRows,
 * which blits it and records the bytes before and after.
 */
#include "UserInterface/SDL/SDLBlendCache.h"

#include <algorithm>
#include <cstring>

namespace ZUNO
{

// With picture cleared, the next blit's comparison fails, so every row is blended afresh.
void SDLBlendCache::forget()
{
    picture = nullptr;
    target = nullptr;
    std::fill(known.begin(), known.end(), false);
}

void SDLBlendCache::blit(SDL_Surface* picturep, SDL_Surface* targetp, int x, int y)
{
    if (!picturep || !targetp)
        return;
    // The rectangle SDL_BlitSurface would draw: the picture clipped to the target's clip rectangle.
    const SDL_Rect& clip = targetp->clip_rect;
    int sx = 0;
    int sy = 0;
    int w = picturep->w;
    int h = picturep->h;
    // For example, with clip.x 0, x -5 and width 20, this gives sx 5, w 15 and x 0. The min below
    // then trims the right edge.
    if (x < clip.x)
    {
        sx = clip.x - x;
        w -= sx;
        x = clip.x;
    }
    if (y < clip.y)
    {
        sy = clip.y - y;
        h -= sy;
        y = clip.y;
    }
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    // Surfaces that must be locked to be read, and rectangles SDL's 16 bits cannot hold, are blitted plainly.
    if (w <= 0 || h <= 0 || SDL_MUSTLOCK(targetp) || x > 32767 || y > 32767)
    {
        SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        if (w > 0 && h > 0)
        {
            SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                             static_cast<Uint16>(h)};
            SDL_BlitSurface(picturep, &from, targetp, &at);
        }
        return;
    }

    const SDL_PixelFormat* f = picturep->format;
    // A change to the picture, its flags, colour key or alpha, the target's size, pitch or pixel
    // buffer, or the clipped rectangle makes every remembered row unusable.
    const bool same = picture == picturep && target == targetp && flags == picturep->flags &&
                      colorkey == f->colorkey && alpha == f->alpha && targetw == targetp->w &&
                      targeth == targetp->h && targetpitch == targetp->pitch &&
                      rowbytes == w * targetp->format->BytesPerPixel && targetpixels == targetp->pixels &&
                      src.x == sx && src.y == sy && dst.x == x && dst.y == y && dst.w == w && dst.h == h;
    if (!same)
    {
        picture = picturep;
        target = targetp;
        flags = picturep->flags;
        colorkey = f->colorkey;
        alpha = f->alpha;
        targetw = targetp->w;
        targeth = targetp->h;
        targetpitch = targetp->pitch;
        targetpixels = targetp->pixels;
        src = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
        dst = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
               static_cast<Uint16>(h)};
        rowbytes = w * targetp->format->BytesPerPixel;
        before.resize(static_cast<size_t>(rowbytes) * h);
        after.resize(before.size());
        // A new rectangle has no remembered rows, so each one is blended on this call.
        known.assign(h, false);
    }

    Uint8* rows =
        static_cast<Uint8*>(targetp->pixels) + y * targetp->pitch + x * targetp->format->BytesPerPixel;
    // run is the first row of the open stretch that needs a real blit, or -1 when no stretch is
    // open.
    int run = -1;
    for (int r = 0; r < h; ++r)
    {
        Uint8* row = rows + r * targetp->pitch;
        const size_t at = static_cast<size_t>(r) * rowbytes;
        // A row is reused only when its bytes equal what lay under it at the last blend, so the
        // stored result is what a blit would give.
        if (known[r] && std::memcmp(row, &before[at], rowbytes) == 0)
        {
            if (run >= 0)
            {
                // Pending rows are blended before this row is overwritten.
                blendRows(run, r);
                run = -1;
            }
            std::memcpy(row, &after[at], rowbytes);
        }
        else if (run < 0)
            run = r;
    }
    if (run >= 0)
        blendRows(run, h);
}

void SDLBlendCache::blendRows(int first, int last)
{
    const int pitch = target->pitch;
    // Works from the remembered target and rectangle, so it must run only after blit has stored
    // them.
    Uint8* rows = static_cast<Uint8*>(target->pixels) + dst.y * pitch + dst.x * target->format->BytesPerPixel;
    for (int r = first; r < last; ++r)
        std::memcpy(&before[static_cast<size_t>(r) * rowbytes], rows + r * pitch, rowbytes);
    // For example, first 3 and last 5 blit two rows, starting three rows below src.y and dst.y.
    SDL_Rect from = {src.x, static_cast<Sint16>(src.y + first), src.w, static_cast<Uint16>(last - first)};
    SDL_Rect at = {dst.x, static_cast<Sint16>(dst.y + first), 0, 0};
    SDL_BlitSurface(picture, &from, target, &at);
    for (int r = first; r < last; ++r)
    {
        std::memcpy(&after[static_cast<size_t>(r) * rowbytes], rows + r * pitch, rowbytes);
        known[r] = true;
    }
}

} // namespace ZUNO
