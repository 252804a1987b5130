/*
 * Turns each poster's disconnect event into one registered payment. It subscribes in Initialize,
 * so the list that PostersLogic gathers in Awake must be filled by then.
 */
#include "game/messes/posters/PosterIncome.h"

#include "game/messes/posters/PostersLogic.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void PosterIncome::Inject(Container& services) { services.Fill(_postersLogic, _incomeLogic); }

void PosterIncome::Initialize() {
    for (Poster* poster : _postersLogic->Posters()) poster->OnDisconnect.Add(this, &PosterIncome::OnDisconnect);
}

void PosterIncome::OnDisconnect(Poster&) { _incomeLogic->RegisterIncome(IncomeType::PosterRemove); }

}  // namespace fernwick
