/*
 * Pays cockroach income by listening to every cockroach on the logic's list. The list must be
 * filled before Initialize runs, since a cockroach missing from it gets no listener.
 */
#include "game/messes/cockroaches/CockroachIncome.h"

#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

void CockroachIncome::Inject(Container& services) { services.Fill(_cockroachesLogic, _incomeLogic); }

void CockroachIncome::Initialize() {
    for (Cockroach* cockroach : _cockroachesLogic->Cockroaches())
        cockroach->OnKilled.Add(this, &CockroachIncome::OnKilled);
}

void CockroachIncome::OnKilled() { _incomeLogic->RegisterIncome(IncomeType::CockroachKill); }

}  // namespace fernwick
