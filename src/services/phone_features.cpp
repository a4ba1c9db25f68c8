/*
 * Calls the browser's interfaces through inline JavaScript, testing that they exist before using
 * them; without Emscripten the methods do nothing and OnPhone() is false. The wake lock is the one
 * part with state, kept on the page's Module object so that it outlasts a single call.
 */
#include "services/phone_features.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace services {

#ifdef __EMSCRIPTEN__

bool PhoneFeatures::OnPhone() {
    return EM_ASM_INT({
        return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ||
               navigator.maxTouchPoints > 0 ? 1 : 0;
    }) != 0;
}

void PhoneFeatures::EnterFullscreen() {
    EM_ASM({
        const page = document.documentElement;
        if (document.fullscreenElement || !page.requestFullscreen) return;
        page.requestFullscreen({navigationUI : 'hide'}).catch(function(error) {
            console.log('the page stays in its window: ' + error);
        });
    });
}

void PhoneFeatures::KeepScreenAwake(bool awake) {
    // The lock goes when the page is hidden; the page takes it again when it shows while awake.
    EM_ASM(
        {
            const state = Module.fairwayWake = (Module.fairwayWake || {wanted : false, lock : null});
            state.wanted = $0 != 0;
            const take = function() {
                // Nothing is requested while a lock is held or the page is hidden; the visibility
                // listener tries again later.
                if (!state.wanted || state.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
                navigator.wakeLock.request('screen').then(function(lock) {
                    state.lock = lock;
                    lock.addEventListener('release', function() { if (state.lock === lock) state.lock = null; });
                    // The lock arrives later, and KeepScreenAwake(false) may have come in between;
                    // it is then given back at once.
                    if (!state.wanted) { state.lock = null; lock.release(); }
                }, function(error) { console.log('the screen may dim: ' + error); });
            };
            if (!state.listening) {
                // Set once, or each call would add another listener.
                state.listening = true;
                document.addEventListener('visibilitychange', take);
            }
            if (state.wanted) take();
            else if (state.lock) {
                // With the field cleared first, the release listener finds no match and leaves a
                // newer lock alone.
                const lock = state.lock;
                state.lock = null;
                lock.release();
            }
        },
        awake ? 1 : 0);
}

void PhoneFeatures::Vibrate(int milliseconds) {
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
}

#else

bool PhoneFeatures::OnPhone() { return false; }
void PhoneFeatures::EnterFullscreen() {}
void PhoneFeatures::KeepScreenAwake(bool) {}
void PhoneFeatures::Vibrate(int) {}

#endif

}  // namespace services
