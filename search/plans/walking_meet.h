// The walking plans of one to four legs. Plans of two legs or more are
// searched from both ends toward the middle: the halves to the end (one leg,
// or two) are found once for a level, and the best of each sequence of
// routes at each station filed by that station; the halves from the start
// are then found one sequence of routes at a time and joined to every filed
// half at their last station or a walk from it (half_plans.h). All plans of
// one sequence of routes meet in that join, so its best plan is known there.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "search/plans/leg_paths.h"
#include "search/plans/plan_band.h"
#include "search/plans/station_sets.h"

namespace ranked_plans {

class CWalkingMeet {
public:
    CWalkingMeet(const CRouteIndex& index, const CRouteShapes& shapes, const CPlanGeography& geography,
                 const CPlanKeys& keys, CLegPaths& paths, int nStart, int nEnd);
    ~CWalkingMeet();

    // Offers the band the best plan of every sequence of routes of nLegs
    // legs (1 to 4; 1 includes the plan on foot); without a band, stops at
    // the first plan. Whether there is one.
    bool Find(int nLegs, CPlanBand* pBand);

private:
    struct CEndSide;
    struct CBoarding;
    struct CStep;

    class CBestAtStation;

    CEndSide& EndSide(int nLegs);
    CStationSet MeetingFromStart(int nStartLegs) const;
    std::vector<CFoundPlan> LastLegs();
    void FileEndHalves(CEndSide& side);
    void FileTwoLegHalves(CEndSide& side, CBestAtStation& best);
    template <typename F>
    void ForEachStepGroup(const std::vector<CFoundPlan>& legs, bool bInto, const CStationSet& ends, F&& f);
    void StepsBefore(const CEndSide& side, std::vector<CStep>& steps);
    void SortByRoute(std::vector<CStep>& steps);
    template <typename F>
    void ForEachHalfInto(const CEndSide& side, const CStep* first, const CStep* last, int nOnlyFrom, F&& f);
    bool FileGroup(CBestAtStation& best, const std::array<int, 2>& routes, CEndSide& side);
    const std::vector<CFoundPlan>& WholeRun(CEndSide& side, int nGroup, int nStation);
    std::vector<CBoarding> FirstBoardings() const;
    template <typename Keep>
    void FirstLegs(const CBoarding* first, const CBoarding* last, Keep&& keep, std::vector<CFoundPlan>& legs);
    void FindDirect();
    int WalkTo(int nFrom, int nTo) const;
    void JoinStartHalves(int nStartLegs, CEndSide& side);
    void StepsAfter(const CEndSide& side, const std::vector<CFoundPlan>& legs, std::vector<CStep>& steps);
    void JoinGroup(std::vector<CFoundPlan>& halves, CEndSide& side);
    void SortedRun(const std::vector<CFoundPlan>& halves, int nMeetingAt, int nStation,
                   std::vector<CFoundPlan>& run) const;
    const CFoundPlan* GroupBest(int nGroup) const;
    void Offer(int nGroup, const CFoundPlan& plan);
    void KeepBest();
    bool Stopped() const { return m_pBand == nullptr && m_bFound; }

    const CRouteIndex& m_index;
    const CRouteShapes& m_shapes;
    const CPlanGeography& m_geography;
    const CPlanKeys& m_keys;
    CLegPaths& m_paths;
    const int m_nStart;
    const int m_nEnd;
    CPlanBand* m_pBand = nullptr;
    bool m_bFound = false;
    // The end side of each level, kept while the query lasts: a band runs
    // the level again.
    std::array<std::unique_ptr<CEndSide>, kMostLegs + 1> m_endSides;
    // The best plan of every sequence ending in one group of end halves,
    // for the start half's routes at hand, and the groups that have one.
    std::vector<CFoundPlan> m_bestByGroup;
    std::vector<int> m_groupsTaken;
    std::vector<CStep> m_steps;   // room for the steps of a level
    std::vector<CStep> m_sortedSteps;   // room for SortByRoute
    std::unique_ptr<CBestAtStation> m_startBest;   // the best half from the start at each station
    std::vector<CFoundPlan> m_startRun;   // room for every half from the start at one station
};

}  // namespace ranked_plans
